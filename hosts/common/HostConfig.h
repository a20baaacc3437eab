// A window host's own settings (never in the game's save): "desktop.conf" on the desktop,
// "web.conf" in the browser; KEY=VALUE lines.
#pragma once

#include <span>
#include <string>

namespace common {

class HostConfig {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};
    // The volumes' steps in percent, loudest first.
    static constexpr int kVolumes[] = {100, 75, 50, 25, 0};

    // Reads `path`; a missing file or a bad line leaves the defaults (bad lines are logged).
    explicit HostConfig(std::string path);

    // Game speed: 1, 2 or 4 times as many fixed frame steps per second of real time.
    int speed() const { return speed_; }
    // The next of 1, 2, 4 (after 4: 1), written to the file at once.
    int cycleSpeed();
    // The music's and the effects' volume in percent (one of kVolumes).
    int musicVolume() const { return music_; }
    int effectsVolume() const { return effects_; }
    // The next step down (after 0: 100), written to the file at once.
    int cycleMusicVolume();
    int cycleEffectsVolume();
    // False (logged) when the file cannot be written.
    bool save() const;

private:
    // The value after `value` in `steps` (after the last, or an unknown one: the first), saved.
    int cycle(std::span<const int> steps, int& value);

    std::string path_;
    int speed_ = 1;
    int music_ = 100;
    int effects_ = 100;
};

}  // namespace common
