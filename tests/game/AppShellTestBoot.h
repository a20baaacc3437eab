// One whole game per test process, started through the app shell on headless backends: the
// null renderer over the generated assets, recorded audio and host calls, a memory store.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ShownNumber.h"
#include "engine/backend/null/NullRenderer.h"
#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/UserDefault.h"
#include "game/app/AppShell.h"
#include "game/app/BaseScene.h"
#include "game/daycycle/GameLayer.h"
#include "game/ui/CustomInterger.h"

namespace apptest {

// The backends live for the whole process, like a host's.
struct Backends {
    engine::NullRenderer renderer;
    engine::RecordingAudio* audio = nullptr;
    engine::RecordingHostCalls* hostCalls = nullptr;
    std::string writable;
};

inline Backends& backends()
{
    static Backends b;
    return b;
}

// Starts the game once (surface 320 x 568 pixels); later calls only hand back the backends.
// False when the game is not running as started here (a test elsewhere replaced it).
inline bool bootGame()
{
    Backends& b = backends();
    if (!AppShell::isStarted()) {
        // The director drains the pool when it is destroyed at exit, so the pool must be made
        // first (and therefore destroyed last).
        engine::AutoreleasePool::sharedInstance();
        engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
        engine::Log::setRecording(true);
        b.writable =
            (std::filesystem::temp_directory_path() / ("tolvan-app-" + std::to_string(::getpid())))
                .string();
        engine::FileUtils::sharedInstance().setWritablePath(b.writable);
        engine::FileUtils::sharedInstance().setSearchPaths({TOLVAN_ASSET_DIR});
        engine::UserDefault::sharedInstance().setStore(
            std::make_unique<engine::MemorySettingsStore>());
        engine::Director::sharedInstance().setRenderBackend(&b.renderer);
        auto audio = std::make_unique<engine::RecordingAudio>();
        b.audio = audio.get();
        engine::AudioEngine::sharedInstance().setBackend(std::move(audio));
        auto hostCalls = std::make_unique<engine::RecordingHostCalls>();
        b.hostCalls = hostCalls.get();
        engine::HostCalls::sharedInstance().setBackend(std::move(hostCalls));
        AppShell::rendererInit(320, 568);
    }
    BaseScene* root = BaseScene::sharedInstance();
    return engine::Director::sharedInstance().getRunningScene() == root &&
           root->getGameLayer() != nullptr && GameLayer::sharedInstance() == root->getGameLayer();
}

using gametest::shownNumber;

inline bool hasLine(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace apptest
