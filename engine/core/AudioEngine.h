// Background music (one track) and one-shot effects, over the backend the host chose.
#pragma once

#include <memory>
#include <optional>
#include <set>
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

    // A sound file not found is named once (a "sound file not found" warning) and not played;
    // one preloaded is preloaded again at filesArrived, and any is read at its first play once
    // it is there. While a host's files are still coming (the browser's second package, from
    // awaitFiles until filesArrived) a file not found is merely late and named not at all.
    void awaitFiles();
    // The host's files are all there: the preloads asked before are asked again and the track
    // asked to play meanwhile starts (paused if the music was paused since), unless another was
    // asked for or the music stopped since. A file still missing is named now.
    void filesArrived();

private:
    struct AwaitedTrack {
        std::string file;
        bool loop = false;
        bool paused = false;
    };

    void preload(const std::string& file, bool music);
    // The file's full path, or empty (and named once, unless files are awaited) when it is not
    // there.
    std::string pathOf(const std::string& file);

    std::unique_ptr<AudioBackend> backend_;
    bool awaitingFiles_ = false;
    // Preloads whose file was not found: the file, and whether it is music.
    std::vector<std::pair<std::string, bool>> awaited_;
    std::optional<AwaitedTrack> awaitedTrack_;
    std::set<std::string> named_;  // the missing files named so far
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
