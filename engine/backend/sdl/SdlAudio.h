// Background music and effects through SDL_mixer; silent when there is no audio device.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/AudioEngine.h"

struct _Mix_Music;
struct Mix_Chunk;

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // Opens the audio device (44.1 kHz stereo). Without one it logs a line and every call
    // does nothing, so a machine with no sound card still runs the game.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool isOpen() const { return open_; }

    // Every track and effect stays loaded once read, so replaying one never touches the disk.
    // A preloaded effect's file is read at once and decoded on a worker thread, so the start
    // does not wait for the decoding; an effect played before that is done waits for it.
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    // False while paused.
    bool isBackgroundMusicPlaying() override;
    void preloadEffect(const std::string& path) override;
    // On any free channel; when all are busy the effect is dropped.
    void playEffect(const std::string& path) override;
    void setMuted(bool muted) override;
    void setVolumes(float music, float effects) override;

private:
    // Gives the mixer the volumes, or silence while muted.
    void applyVolumes();

    // Null when the file cannot be read (logged once, not on every play).
    _Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);

    void decodeEffects();

    bool open_ = false;
    bool muted_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::unordered_map<std::string, _Mix_Music*> music_;
    // Effects decoded, under the mutex with the worker's queue; null for a file that cannot be
    // read.
    std::mutex mutex_;
    std::condition_variable decoded_;
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    struct Queued {
        std::string path;
        std::vector<char> bytes;  // the file, read when it was preloaded
    };
    std::deque<Queued> queued_;  // preloaded, waiting for the worker
    std::string decoding_;       // the one the worker decodes now
    std::thread worker_;
    bool stopping_ = false;
};

}  // namespace engine
