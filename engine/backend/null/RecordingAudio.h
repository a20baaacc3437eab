// An audio backend that plays nothing and keeps every call as a line of text, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/AudioEngine.h"

namespace engine {

class RecordingAudio : public AudioBackend {
public:
    // Lines name files by their base name: "playBackgroundMusic bgm_1.mp3 loop",
    // "playBackgroundMusic bgm_2.mp3 once", "playEffect se_tap.wav", "pauseBackgroundMusic",
    // "setMuted on", "setVolumes 75 50" (in percent).
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override { return playing_; }
    void preloadEffect(const std::string& path) override;
    void playEffect(const std::string& path) override;
    void setMuted(bool muted) override;
    void setVolumes(float music, float effects) override;

    // Hands over the lines recorded since the last call.
    std::vector<std::string> takeCalls();

private:
    void record(std::string line) { calls_.push_back(std::move(line)); }

    std::vector<std::string> calls_;
    bool hasTrack_ = false;
    bool playing_ = false;
};

}  // namespace engine
