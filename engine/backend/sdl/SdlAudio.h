// Background music and effects through SDL_mixer; silent when there is no audio device.
#pragma once

#include <string>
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
    // A preloaded effect's file is read at once and decoded when it is first played (a
    // quarter of a millisecond for the longest): decoded, an effect takes twice its mono
    // file in the device's stereo, and most are not played for a long while.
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

    bool open_ = false;
    bool muted_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    std::unordered_map<std::string, _Mix_Music*> music_;
    // Effects decoded; null for a file that cannot be read.
    std::unordered_map<std::string, Mix_Chunk*> effects_;
    // Files of effects preloaded and not played yet.
    std::unordered_map<std::string, std::vector<char>> unplayed_;
};

}  // namespace engine
