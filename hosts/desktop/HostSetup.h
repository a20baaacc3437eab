// Start-up steps both desktop hosts share: the platform, the asset and writable folders, the
// seed, the notice address and the save values given on the command line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/UserDefault.h"
#include "hosts/desktop/DesktopOptions.h"

namespace desktop {

class HostSetup {
public:
    // `requested` when given; else "assets/" next to the executable when it exists (an
    // installed game), else the build's assets folder. Ends with '/'.
    static std::string assetFolder(const std::string& requested);

    // Platform, asset search path, writable folder, notice address and (when `seed` is set)
    // the fixed seed. Call before AppShell::rendererInit.
    static void installCommon(const DesktopOptions& options, const std::string& writableFolder,
                              std::optional<long> seed);

    // Before the process ends: the HTTP worker stops, the scene is released while every
    // service it may touch still exists, the store is closed and the renderer let go.
    static void shutdown();

    // Writes the values into `store` and commits them.
    static void applyPresets(engine::SettingsStore& store,
                             const std::vector<std::pair<std::string, int>>& presets);
};

}  // namespace desktop
