// Times one battle step of the headless game: the last chapter's first wave in the corridor,
// walking, blocking one another and hitting the main door.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "game/battle/Battle.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"

namespace {

constexpr std::int32_t kLastChapter = 30;
constexpr std::int32_t kStrongestDoor = 5;  // the main door holds the lane full longest
constexpr int kMostSteps = 6000;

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

    Setting* setting = Setting::sharedInstance();
    setting->saveTutorialFlag(false);
    setting->saveSelectedGameModeFlag(true);
    setting->saveCurrentStage(kLastChapter);
    setting->saveBattleToolsLevel(kToolDoor, kStrongestDoor);
    GameLayer* game = GameLayer::create();
    if (game == nullptr) {
        std::fprintf(stderr, "battle_step_bench: the game could not start (assets in %s?)\n",
                     TOLVAN_ASSET_DIR);
        return 1;
    }
    scene->addChild(game);
    Battle& battle = game->battle();
    battle.startBattleFase();
    battle.tapDoorOut();

    // Measured from the front monster's arrival at the main door until the door falls: the
    // whole wave piles up behind it, every step scans it for blocking.
    const auto atTheDoor = [&battle] {
        const auto& lane = battle.getMonsters();
        return !lane.empty() &&
               lane.back()->getPositionY() <= Battle::kMainDoorLine + lane.back()->halfHeight();
    };
    int steps = 0;
    for (; steps < kMostSteps && !atTheDoor(); ++steps) {
        battle.battleFase();
    }
    std::vector<double> times;
    times.reserve(kMostSteps);
    const std::size_t monsters = battle.getMonsters().size();
    for (; steps < kMostSteps && battle.getMainDoorHp() > 0; ++steps) {
        const auto start = std::chrono::steady_clock::now();
        battle.battleFase();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (times.empty()) {
        std::fprintf(stderr, "battle_step_bench: the wave never reached the main door\n");
        return 1;
    }
    const std::size_t middle = times.size() / 2;
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle),
                     times.end());
    const double median = times[middle];

    std::printf("monsters in the lane: %zu, steps at the main door: %zu\n", monsters, times.size());
    std::printf("figure battle_step_us %.3f us\n", median);

    director.reset();
    GameLayer::releaseSharedInstance();
    engine::AutoreleasePool::sharedInstance().drain();
    engine::TextureCache::sharedInstance().removeAllTextures();
    director.setRenderBackend(nullptr);
    engine::AudioEngine::sharedInstance().setBackend(nullptr);
    engine::HostCalls::sharedInstance().setBackend(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(writable, ignored);
    return 0;
}
