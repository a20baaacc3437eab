// A window host's own settings (never in the game's save): "desktop.conf" on the desktop,
// "web.conf" in the browser; KEY=VALUE lines.
#pragma once

#include <string>

namespace common {

class HostConfig {
public:
    static constexpr int kSpeeds[] = {1, 2, 4};

    // Reads `path`; a missing file or a bad line leaves the defaults (bad lines are logged).
    explicit HostConfig(std::string path);

    // Game speed: 1, 2 or 4 times as many fixed frame steps per second of real time.
    int speed() const { return speed_; }
    // The next of 1, 2, 4 (after 4: 1), written to the file at once.
    int cycleSpeed();
    // False (logged) when the file cannot be written.
    bool save() const;

private:
    std::string path_;
    int speed_ = 1;
};

}  // namespace common
