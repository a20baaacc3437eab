// Background music (one track) and one-shot effects, over the backend the host chose.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Paths are full paths resolved through the asset search path.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Stops playing; the track stays loaded.
    virtual void stopBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() = 0;
    virtual void preloadEffect(const std::string& path) = 0;
    virtual void playEffect(const std::string& path) = 0;
    // Silences everything without changing what plays (the desktop's mute key).
    virtual void setMuted(bool muted) = 0;
};

class AudioEngine {
public:
    static AudioEngine& sharedInstance();

    // Until a host installs one, a silent backend answers.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend();

    // File names are looked up on the asset search path.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);

private:
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace engine
