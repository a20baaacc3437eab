// Reading and writing the host's settings file.
#include "hosts/common/HostConfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace common {

namespace {

// Reads "KEY=VALUE" into value when the line has that key and one of the steps as its value.
bool readStep(const std::string& line, const std::string& key, std::span<const int> steps,
              int& value)
{
    // A match at position 0 is required, so a key with a space before it is not recognised.
    if (line.rfind(key + "=", 0) != 0) {
        return false;
    }
    const std::string text = line.substr(key.size() + 1);
    // The value is compared as text, not as a number: "2" is a speed, but "02" or "2 " is not.
    const auto known = std::find_if(steps.begin(), steps.end(),
                                    [&](int step) { return text == std::to_string(step); });
    if (known == steps.end()) {
        return false;
    }
    value = *known;
    return true;
}

}  // namespace

HostConfig::HostConfig(std::string path) : path_(std::move(path))
{
    std::ifstream file(path_);
    std::string line;
    while (std::getline(file, line)) {
        // The first reader that accepts the line ends the test. A known key with a value outside
        // its steps fails all three and is logged, and of two good lines with one key the later
        // wins.
        if (line.empty() || line[0] == '#' || readStep(line, "speed", kSpeeds, speed_) ||
            readStep(line, "music", kVolumes, music_) ||
            readStep(line, "effects", kVolumes, effects_)) {
            continue;
        }
        engine::Log::warn("desktop", "ignoring line \"%s\" of %s", line.c_str(), path_.c_str());
    }
}

int HostConfig::cycle(std::span<const int> steps, int& value)
{
    const auto current = std::find(steps.begin(), steps.end(), value);
    // The end is tested before stepping on, since an iterator at the end must not be advanced.
    // Volume 25 gives 0, and 0 wraps to 100.
    const auto next =
        current == steps.end() || current + 1 == steps.end() ? steps.begin() : current + 1;
    value = *next;
    // The new value stays in force for this run even when the write fails; save has then logged
    // it.
    save();
    return value;
}

int HostConfig::cycleSpeed()
{
    return cycle(kSpeeds, speed_);
}

int HostConfig::cycleMusicVolume()
{
    return cycle(kVolumes, music_);
}

int HostConfig::cycleEffectsVolume()
{
    return cycle(kVolumes, effects_);
}

bool HostConfig::save() const
{
    std::error_code error;
    // The error is not looked at here: without the folder the file cannot be opened, and the test
    // below reports that.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    std::ofstream file(path_, std::ios::trunc);
    file << "# Settings of the desktop window of tolvan (not the game's save).\n"
         << "speed=" << speed_ << '\n'
         << "music=" << music_ << '\n'
         << "effects=" << effects_ << '\n';
    // Flushed before the test, so that a failed write of buffered text shows in the stream's
    // state.
    file.flush();
    if (!file) {
        engine::Log::error("desktop", "cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace common
