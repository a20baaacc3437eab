// Reading and writing the host's settings file.
#include "hosts/common/HostConfig.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/Log.h"

namespace common {

HostConfig::HostConfig(std::string path) : path_(std::move(path))
{
    std::ifstream file(path_);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind("speed=", 0) == 0) {
            const std::string value = line.substr(6);
            const auto known = std::find_if(std::begin(kSpeeds), std::end(kSpeeds),
                                            [&](int s) { return value == std::to_string(s); });
            if (known != std::end(kSpeeds)) {
                speed_ = *known;
                continue;
            }
        }
        engine::Log::warn("desktop", "ignoring line \"%s\" of %s", line.c_str(), path_.c_str());
    }
}

int HostConfig::cycleSpeed()
{
    const auto current = std::find(std::begin(kSpeeds), std::end(kSpeeds), speed_);
    const auto next = current == std::end(kSpeeds) || current + 1 == std::end(kSpeeds)
                          ? std::begin(kSpeeds)
                          : current + 1;
    speed_ = *next;
    save();
    return speed_;
}

bool HostConfig::save() const
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), error);
    std::ofstream file(path_, std::ios::trunc);
    file << "# Settings of the desktop window of tolvan (not the game's save).\n"
         << "speed=" << speed_ << '\n';
    file.flush();
    if (!file) {
        engine::Log::error("desktop", "cannot write %s", path_.c_str());
        return false;
    }
    return true;
}

}  // namespace common
