// Background music (one track) and one-shot effects, over the backend the host chose.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    // The music's and the effects' loudness, each from 0 (silent) to 1 (as recorded); muting
    // keeps them for when the sound comes back.
    virtual void setVolumes(float music, float effects) = 0;
};

class AudioEngine {
public:
    static AudioEngine& sharedInstance();

    // Until a host installs one, a silent backend answers.
    // The volumes last set are handed to each backend installed.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    void setVolumes(float music, float effects);
    AudioBackend& backend();

    // File names are looked up on the asset search path.
    void preloadBackgroundMusic(const std::string& file);
    void playBackgroundMusic(const std::string& file, bool loop);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic();
    void preloadEffect(const std::string& file);
    void playEffect(const std::string& file);

    // The files asked to be preloaded before they were there (the browser's second package),
    // asked again: the host calls this once it has them. One still missing is named again and
    // stays awaited; a file never preloaded is read at its first play.
    void preloadAwaited();

private:
    void preload(const std::string& file, bool music);

    std::unique_ptr<AudioBackend> backend_;
    // Preloads whose file was not found: the file, and whether it is music.
    std::vector<std::pair<std::string, bool>> awaited_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
