// XDG folder rules for the desktop host.
#include "hosts/desktop/DesktopPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace desktop {

namespace {

// Works out the user's folders from the environment, falling back to places under the home folder.
// Each folder method tries its XDG variable first, then home(), and goes through withSlash before
// adding "tolvan/"; the pictures folder also consults user-dirs.dirs in between. Nothing is
// cached, so a changed variable counts from the next call.
std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// The variable when it holds an absolute path; the XDG rules say relative ones are ignored.
std::string absoluteEnv(const char* name)
{
    const char* value = std::getenv(name);
    // An empty variable fails the '/' test too, so it counts as unset.
    if (value == nullptr || value[0] != '/') {
        return {};
    }
    return value;
}

// XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs, with $HOME expanded.
std::string picturesFromUserDirs(const std::string& configHome)
{
    // A file that cannot be opened ends the loop at once, and the empty result sends the caller to
    // its default.
    std::ifstream file(configHome + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=\"";
    while (std::getline(file, line)) {
        // The key must start the line, so a line commented out with '#' is passed over.
        if (line.rfind(key, 0) != 0 || line.back() != '"') {
            continue;
        }
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        if (value.rfind("$HOME", 0) == 0) {
            value = DesktopPaths::home() + value.substr(5);
        }
        if (!value.empty() && value[0] == '/') {
            return value;
        }
    }
    return {};
}

}  // namespace

std::string DesktopPaths::home()
{
    std::string home = absoluteEnv("HOME");
    if (home.empty()) {
        if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir) {
            home = entry->pw_dir;
        }
    }
    // Callers append "/..." to this; a lone "/" is kept.
    while (home.size() > 1 && home.back() == '/') {
        home.pop_back();
    }
    // Last resort when neither HOME nor the user database names a folder.
    return home.empty() ? "/tmp" : home;
}

std::string DesktopPaths::dataFolder()
{
    const std::string base = absoluteEnv("XDG_DATA_HOME");
    return withSlash(base.empty() ? home() + "/.local/share" : base) + "tolvan/";
}

std::string DesktopPaths::configFolder()
{
    const std::string base = absoluteEnv("XDG_CONFIG_HOME");
    return withSlash(base.empty() ? home() + "/.config" : base) + "tolvan/";
}

std::string DesktopPaths::picturesFolder()
{
    std::string pictures = absoluteEnv("XDG_PICTURES_DIR");
    if (pictures.empty()) {
        const std::string configHome = absoluteEnv("XDG_CONFIG_HOME");
        pictures = picturesFromUserDirs(configHome.empty() ? home() + "/.config" : configHome);
    }
    if (pictures.empty()) {
        pictures = home() + "/Pictures";
    }
    return withSlash(pictures) + "tolvan/";
}

}  // namespace desktop
