// The engine set up for a benchmark, and emptied again.
#include "bench/scenes/BenchEngine.h"

#include <unistd.h>

#include <memory>
#include <string>
#include <system_error>

#include "engine/backend/null/RecordingAudio.h"
#include "engine/backend/null/RecordingHostCalls.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/core/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/HostCalls.h"
#include "engine/core/MemorySettingsStore.h"
#include "engine/core/TextureCache.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/daycycle/GameLayer.h"

// The process id in the folder's name keeps benchmarks that run at the same time apart. The
// renderer is borrowed, not owned.
BenchEngine::BenchEngine(engine::RenderBackend* renderer)
    : writable_(std::filesystem::temp_directory_path() /
                ("tolvan-bench-" + std::to_string(::getpid())))
{
    std::filesystem::create_directories(writable_);
    engine::FileUtils::sharedInstance().setSearchPaths({TOLVAN_ASSET_DIR});
    engine::FileUtils::sharedInstance().setWritablePath(writable_.string());
    // Drops every log message, so that writing them does not add to the measured times.
    engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
    engine::AudioEngine::sharedInstance().setBackend(std::make_unique<engine::RecordingAudio>());
    engine::HostCalls::sharedInstance().setBackend(std::make_unique<engine::RecordingHostCalls>());
    engine::UserDefault::sharedInstance().setStore(std::make_unique<engine::MemorySettingsStore>());
    engine::Director& director = engine::Director::sharedInstance();
    director.setRenderBackend(renderer);
    scene_ = engine::Scene::create();
    director.runWithScene(scene_);
}

BenchEngine::~BenchEngine()
{
    engine::Director& director = engine::Director::sharedInstance();
    // The order matters: the scene and the game layer are let go first, the drain then frees what
    // was left in the autorelease pool, and the textures go while the renderer is still attached.
    director.reset();
    GameLayer::releaseSharedInstance();
    engine::AutoreleasePool::sharedInstance().drain();
    engine::TextureCache::sharedInstance().removeAllTextures();
    director.setRenderBackend(nullptr);
    engine::AudioEngine::sharedInstance().setBackend(nullptr);
    engine::HostCalls::sharedInstance().setBackend(nullptr);
    std::error_code ignored;
    // The overload with an error code reports a failure instead of throwing, as an exception
    // leaving a destructor would end the program.
    std::filesystem::remove_all(writable_, ignored);
}
