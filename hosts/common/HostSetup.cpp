// The shared start-up steps of the window game and the headless runner.
#include "hosts/common/HostSetup.h"

#include <malloc.h>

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

namespace common {

namespace {

std::string withSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::string executableFolder()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : self.parent_path().string();
}

// `name` next to the executable when that folder exists (an installed game), else the build's
// `built`; ends with '/'.
std::string besideExecutableOr(const std::string& name, const std::string& built)
{
    const std::string folder = executableFolder();
    const std::string beside = folder + "/" + name;
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(beside, error)) {
        return withSlash(beside);
    }
    return withSlash(built);
}

}  // namespace

std::string HostSetup::assetFolder(const std::string& requested)
{
    if (!requested.empty()) {
        return withSlash(requested);
    }
    return besideExecutableOr("assets", TOLVAN_ASSET_DIR);
}

std::string HostSetup::howToFolder()
{
    return besideExecutableOr("howto", TOLVAN_HOWTO_DIR);
}

void HostSetup::installCommon(const HostOptions& options, const std::string& writableFolder,
                              std::optional<long> seed)
{
    engine::Application::setTargetPlatform(engine::Application::Platform::Linux);
    // Decoded pictures and sounds are large blocks that come and go (a worker decodes them,
    // the main thread frees them once they are textures). glibc maps each block above its
    // threshold on its own and gives it back when freed, but raises that threshold to the
    // largest block freed so far, after which such blocks stay in the heap as resident memory.
    // A fixed threshold keeps giving them back. (The browser's allocator has no such knob.)
#if defined(M_MMAP_THRESHOLD)
    constexpr int kMapThreshold = 1 << 20;  // bytes
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
#endif
    engine::FileUtils::sharedInstance().setSearchPaths({assetFolder(options.assetsDir)});
    engine::FileUtils::sharedInstance().setWritablePath(writableFolder);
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
    engine::UserDefault& settings = engine::UserDefault::sharedInstance();
    settings.setSaveNoticeListener(nullptr);
    settings.setStore(std::make_unique<engine::MemorySettingsStore>());
    engine::HostCalls::sharedInstance().setBackend(nullptr);
    engine::AudioEngine::sharedInstance().setBackend(nullptr);
}

void HostSetup::applyPresets(const std::vector<std::pair<std::string, int>>& presets)
{
    engine::UserDefault& settings = engine::UserDefault::sharedInstance();
    for (const auto& [key, value] : presets) {
        settings.setIntegerForKey(key, value);
    }
    if (!presets.empty()) {
        settings.flush();
    }
}

std::string HostSetup::saveProblem(engine::SaveState state, const std::string& folder)
{
    const std::string save = "the save in " + folder;
    switch (state) {
        case engine::SaveState::kSaving:
            break;
        case engine::SaveState::kInUse:
            return save + " is in use by another copy of the game";
        case engine::SaveState::kCannotOpen:
            return save + " cannot be opened; it is left as it is";
        case engine::SaveState::kCannotWrite:
            return save + " cannot be written";
    }
    return save + " is kept";
}

void HostSetup::tellSaveProblems(const std::string& folder,
                                 std::function<void(const std::string&)> tell)
{
    engine::UserDefault::sharedInstance().setSaveNoticeListener(
        [folder, tell = std::move(tell)](engine::SaveState state) {
            tell("Not saving: " + saveProblem(state, folder));
        });
}

}  // namespace common
