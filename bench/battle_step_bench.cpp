// Times the heaviest battle step of the headless game: the largest wave of the last chapter on
// chaos in the corridor, every room's party out, eight placed magicians and eight placed
// warriors, and the torii, the cannon ball, the summon and the trap all at work. A step is the
// battle's update and the actions it drives (walks, projectiles, delayed hits); the drawing is
// left out.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/scenes/BusiestNight.h"
#include "engine/backend/null/NullRenderer.h"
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

namespace {

constexpr int kMostTimedSteps = 1200;

}  // namespace

int main()
{
    const std::filesystem::path writable =
        std::filesystem::temp_directory_path() / ("tolvan-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    engine::FileUtils::sharedInstance().setSearchPaths({TOLVAN_ASSET_DIR});
    engine::FileUtils::sharedInstance().setWritablePath(writable.string());
    engine::Log::setSink([](engine::Log::Level, const std::string&, const std::string&) {});
    engine::AudioEngine::sharedInstance().setBackend(std::make_unique<engine::RecordingAudio>());
    engine::HostCalls::sharedInstance().setBackend(std::make_unique<engine::RecordingHostCalls>());
    engine::UserDefault::sharedInstance().setStore(std::make_unique<engine::MemorySettingsStore>());

    engine::NullRenderer renderer;
    engine::Director& director = engine::Director::sharedInstance();
    director.setRenderBackend(&renderer);
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    // Every way out leaves the engine's singletons empty before the renderer goes, or their
    // destruction at exit would reach a renderer that is gone.
    struct Teardown {
        std::filesystem::path writable;
        ~Teardown()
        {
            engine::Director& director = engine::Director::sharedInstance();
            director.reset();
            GameLayer::releaseSharedInstance();
            engine::AutoreleasePool::sharedInstance().drain();
            engine::TextureCache::sharedInstance().removeAllTextures();
            director.setRenderBackend(nullptr);
            engine::AudioEngine::sharedInstance().setBackend(nullptr);
            engine::HostCalls::sharedInstance().setBackend(nullptr);
            std::error_code ignored;
            std::filesystem::remove_all(writable, ignored);
        }
    } teardown{writable};

    std::string error;
    const std::unique_ptr<BusiestNight> night = BusiestNight::prepare(scene, error);
    if (!night) {
        std::fprintf(stderr, "battle_step_bench: %s (assets in %s)\n", error.c_str(),
                     TOLVAN_ASSET_DIR);
        return 1;
    }

    // Timed while the ball or the summon is still on its way up the corridor.
    std::vector<double> times;
    times.reserve(kMostTimedSteps);
    while (static_cast<int>(times.size()) < kMostTimedSteps && night->isBusy()) {
        const auto start = std::chrono::steady_clock::now();
        night->step();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (times.empty()) {
        std::fprintf(stderr, "battle_step_bench: neither the ball nor the summon flew\n");
        return 1;
    }
    const std::size_t middle = times.size() / 2;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle),
                     times.end());
    const double median = times[middle];

    std::printf("wave %d of chapter %d on chaos: %zu monsters in the lane, %zu timed steps\n",
                night->wave(), BusiestNight::chapter(), night->monsters(), times.size());
    std::printf("figure battle_step_us %.3f\n", median);

    return 0;
}
