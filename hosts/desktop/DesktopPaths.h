// Where the desktop host keeps things: the save folder, its own config, the pictures folder.
#pragma once

#include <string>

namespace desktop {

class DesktopPaths {
public:
    // "$XDG_DATA_HOME/tolvan/", or "~/.local/share/tolvan/" when XDG_DATA_HOME is unset or
    // not absolute. Every folder returned ends with '/'; none is created here.
    static std::string dataFolder();
    // "$XDG_CONFIG_HOME/tolvan/" or "~/.config/tolvan/".
    static std::string configFolder();
    // The user's pictures folder (XDG_PICTURES_DIR, from the environment or user-dirs.dirs,
    // else "~/Pictures") followed by "tolvan/".
    static std::string picturesFolder();
    // The home folder without a trailing '/'.
    static std::string home();
};

}  // namespace desktop
