// The shared start-up steps of the window game and the headless runner.
#include "hosts/desktop/HostSetup.h"

#include <filesystem>
#include <system_error>

#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/HttpClient.h"
#include "engine/core/MemorySettingsStore.h"
#include "game/app/AppShell.h"

namespace desktop {

namespace {

// Prepares the engine's shared services before the game is built and detaches them at the end.
// assetFolder() chooses where assets are read from, and installCommon() passes that to FileUtils
// along with the platform and writable folder. applyPresets() works on whichever store it is
// given, and shutdown() comes last.
std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

// Follows the Linux link to the running program's own file. If the link cannot be read the result
// is empty, and otherwise it has no slash at the end, except for the root folder.
std::string executableFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

}  // namespace

std::string HostSetup::assetFolder(const std::string& requested)
{
    if (!requested.empty()) {
        return withSlash(requested);
    }
    const std::string besideExecutable = executableFolder() + "/assets";
    std::error_code error;
    // The emptiness check matters: with no executable folder the path above would be "/assets" at
    // the root of the file system. Passing `error` makes a failed lookup count as false instead of
    // throwing.
    if (!executableFolder().empty() && std::filesystem::is_directory(besideExecutable, error)) {
        return withSlash(besideExecutable);
    }
    return withSlash(TOLVAN_ASSET_DIR);
}

void HostSetup::installCommon(const DesktopOptions& options, const std::string& writableFolder,
                              std::optional<long> seed)
{
    engine::Application::setTargetPlatform(engine::Application::Platform::Linux);
    engine::FileUtils::sharedInstance().setSearchPaths({assetFolder(options.assetsDir)});
    engine::FileUtils::sharedInstance().setWritablePath(writableFolder);
    // Without a seed the random generator is left as it is; a seed of 0 still counts as given.
    if (seed) {
        engine::Random::fixSeed(*seed);
    }
    if (!options.noticeUrl.empty()) {
        AppShell::setNoticeUrl(options.noticeUrl);
    }
}

void HostSetup::shutdown()
{
    engine::HttpClient::sharedInstance().shutdown();
    engine::Director& director = engine::Director::sharedInstance();
    director.setRenderBackend(nullptr);
    director.reset();
    // From here on, settings calls reach an empty store in memory and no longer the player's save.
    engine::UserDefault::sharedInstance().setStore(std::make_unique<engine::MemorySettingsStore>());
    engine::HostCalls::sharedInstance().setBackend(nullptr);
    engine::AudioEngine::sharedInstance().setBackend(nullptr);
}

void HostSetup::applyPresets(engine::SettingsStore& store,
                             const std::vector<std::pair<std::string, int>>& presets)
{
    for (const auto& [key, value] : presets) {
        store.write(key, value);
    }
    // One commit covers all the values, and an empty list leaves the store untouched.
    if (!presets.empty()) {
        store.commit();
    }
}

}  // namespace desktop
