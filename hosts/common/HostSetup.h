// Start-up steps the desktop's hosts and the browser's share: the platform, the asset and
// writable folders, the seed, the notice address, the save values given on the command line, the
// words that tell the player when the save is not being kept, and the shutdown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/UserDefault.h"
#include "hosts/common/HostOptions.h"

namespace common {

class HostSetup {
public:
    // `requested` when given; else "assets/" next to the executable when it exists (an
    // installed game), else the build's assets folder. Ends with '/'.
    static std::string assetFolder(const std::string& requested);
    // The how-to-play's pictures: "howto/" next to the executable when it exists, else the
    // build's. Ends with '/'.
    static std::string howToFolder();

    // Platform, asset search path, writable folder, notice address and (when `seed` is set)
    // the fixed seed. Call before AppShell::rendererInit.
    static void installCommon(const HostOptions& options, const std::string& writableFolder,
                              std::optional<long> seed);

    // Before the process ends: the HTTP worker stops, the scene is released while every
    // service it may touch still exists, the store is closed and the renderer let go.
    static void shutdown();

    // Writes the values into the installed store and flushes them.
    static void applyPresets(const std::vector<std::pair<std::string, int>>& presets);

    // What is wrong with the save in `folder`, in words for the player ("the save in ... is in
    // use by another copy of the game"); a host puts its consequence before it.
    static std::string saveProblem(engine::SaveState state, const std::string& folder);
    // `tell` gets "Not saving: " and the problem, once, when the save is not being kept: at
    // once for a save that could not be opened, else at the first failed flush. Until
    // shutdown().
    static void tellSaveProblems(const std::string& folder,
                                 std::function<void(const std::string&)> tell);
};

}  // namespace common
