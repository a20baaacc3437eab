// Times the heaviest battle step of the headless game: the largest wave of the last chapter on
// chaos in the corridor, every room's party out, eight placed magicians and eight placed
// warriors, and the torii, the cannon ball, the summon and the trap all at work. A step is the
// battle's update and the actions it drives (walks, projectiles, delayed hits); the drawing is
// left out.
#include <unistd.h>

#include <algorithm>
#include <array>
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
#include "game/battle/GuestFighters.h"
#include "game/battle/InnDefences.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/WaveGenerater.h"
#include "game/daycycle/GameLayer.h"
#include "game/daycycle/MainScreen.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"

namespace {

constexpr std::int32_t kLastChapter = 30;
constexpr std::int32_t kHighestToolLevel = 5;
constexpr std::int32_t kMostItemsHeld = 4;
constexpr int kMagicianCharge = 7;  // items that shorten the magician's and warrior's charges
constexpr int kWarriorCharge = 6;
constexpr std::int32_t kRanged = 9;
constexpr std::int32_t kMelee = 2;
constexpr std::int32_t kEmpty = Setting::kEmptyMember;
// Long enough that no party turns back while it is timed.
constexpr std::int32_t kSatisfaction = 999;
constexpr int kMostSteps = 60000;
constexpr int kMostTimedSteps = 1200;
// The wave counts as in the corridor once its rearmost monster is past the outer door.
constexpr float kCorridorTop = 1000.0f;

// Every non-gap slot of a wave of the chapter, up to its end marker.
int waveSize(int wave)
{
    int monsters = 0;
    for (int slot = 0; slot < WaveGenerater::kSlotCount; ++slot) {
        const std::int32_t value = WaveGenerater::generateWave(kLastChapter, wave, slot);
        if (value == WaveGenerater::kEndOfWave || value == WaveGenerater::kLastWave) {
            break;
        }
        monsters += value == WaveGenerater::kGap ? 0 : 1;
    }
    return monsters;
}

// Rooms 0-3 fight from their back column and leave the front to the warriors; rooms 4-7 fight
// from their front column and leave the back to the magicians.
void lodgeEveryRoom(Setting& setting)
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const bool left = room < Setting::kRoomCount / 2;
        const std::array<std::int32_t, Setting::kMemberCount> kinds =
            left ? std::array<std::int32_t, Setting::kMemberCount>{kEmpty, kEmpty, kRanged, kMelee}
                 : std::array<std::int32_t, Setting::kMemberCount>{kRanged, kMelee, kEmpty, kEmpty};
        setting.formationParty(room);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting.savePartyMember(room, m, kinds[m]);
            setting.savePartyMemberLevel(room, m, 30);
        }
        setting.savePartySatisfaction(room, kSatisfaction);
        setting.saveRoomReserve(room, room);
    }
}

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
    setting->saveGameLevel(MainScreen::kLevelChaos);
    setting->saveGold(1000000);
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        setting->saveBattleToolsLevel(tool, kHighestToolLevel);
    }
    setting->saveItemCount(kMagicianCharge, kMostItemsHeld);
    setting->saveItemCount(kWarriorCharge, kMostItemsHeld);
    lodgeEveryRoom(*setting);
    GameLayer* game = GameLayer::create();
    if (game == nullptr) {
        std::fprintf(stderr, "battle_step_bench: the game could not start (assets in %s?)\n",
                     TOLVAN_ASSET_DIR);
        return 1;
    }
    scene->addChild(game);
    Battle& battle = game->battle();
    GuestFighters& guests = battle.guestFighters();
    InnDefences& defences = battle.defences();
    MainScreen& screen = game->screen();
    engine::ActionManager& actions = director.getActionManager();
    const auto step = [&battle, &actions] {
        battle.battleFase();
        actions.update(engine::Director::kFixedStep);
        engine::AutoreleasePool::sharedInstance().drain();
    };

    battle.startBattleFase();
    step();
    using Chip = void (GuestFighters::*)();
    constexpr std::array<Chip, Setting::kRoomCount> kChips = {
        &GuestFighters::tapChip1, &GuestFighters::tapChip2, &GuestFighters::tapChip3,
        &GuestFighters::tapChip4, &GuestFighters::tapChip5, &GuestFighters::tapChip6,
        &GuestFighters::tapChip7, &GuestFighters::tapChip8};
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        guests.tapDoor(room);
        (guests.*kChips[room])();
        if (!guests.isSortied(room)) {
            std::fprintf(stderr, "battle_step_bench: room %d's party did not go out\n", room);
            return 1;
        }
    }

    // While the wave queues at the outer door the defences charge: the magicians take the
    // back spots of rooms 4-7, the warriors the front spots of rooms 0-3, as each is ready.
    int steps = 0;
    const auto everyToolReady = [&defences] {
        return defences.isReady(kToolDoor) && defences.isReady(kToolCannon) &&
               defences.isReady(kToolSummon) && defences.isReady(kToolTrap);
    };
    for (; steps < kMostSteps && (defences.getPlacedMagicians() < 8 ||
                                  defences.getPlacedWarriors() < 8 || !everyToolReady());
         ++steps) {
        step();
        const std::int32_t magicians = defences.getPlacedMagicians();
        if (magicians < 8 && defences.isReady(kToolMagician)) {
            defences.tapMagician();
            const int room = 4 + magicians / 2;
            defences.tapAssistPos(screen.assistPoints[4 * room + 2 + magicians % 2].get());
        }
        const std::int32_t warriors = defences.getPlacedWarriors();
        if (warriors < 8 && defences.isReady(kToolSoldier)) {
            defences.tapWarrior();
            defences.tapAssistPos(screen.assistPoints[4 * (warriors / 2) + warriors % 2].get());
        }
    }
    if (defences.getPlacedMagicians() < 8 || defences.getPlacedWarriors() < 8) {
        std::fprintf(stderr, "battle_step_bench: %d magicians and %d warriors were placed\n",
                     defences.getPlacedMagicians(), defences.getPlacedWarriors());
        return 1;
    }

    // The waves before the largest die as they come, until it walks into the corridor.
    int largest = 0;
    for (int wave = 1; wave < battle.getWaveCount(); ++wave) {
        largest = waveSize(wave) > waveSize(largest) ? wave : largest;
    }
    battle.tapDoorOut();
    const auto inTheCorridor = [&battle, largest] {
        const auto& lane = battle.getMonsters();
        return battle.getCurrentWave() == largest && battle.isOutDoorBroken() && !lane.empty() &&
               lane.front()->getPositionY() < kCorridorTop;
    };
    for (; steps < kMostSteps && !inTheCorridor(); ++steps) {
        if (battle.getCurrentWave() < largest) {
            for (const auto& monster : battle.getMonsters()) {
                monster->setHitPoints(0.0f);
            }
        }
        step();
    }
    if (!inTheCorridor()) {
        std::fprintf(stderr, "battle_step_bench: wave %d never reached the corridor\n", largest);
        return 1;
    }
    const std::size_t monsters = battle.getMonsters().size();
    defences.tapRecovery();
    defences.tapCannon();
    defences.tapSummon();
    defences.tapTrap();
    defences.tapTrapPos4();

    // Timed while the ball or the summon is still on its way up the corridor.
    std::vector<double> times;
    times.reserve(kMostTimedSteps);
    while (static_cast<int>(times.size()) < kMostTimedSteps &&
           (defences.isBulletFlying() || defences.isSummonFlying())) {
        const auto start = std::chrono::steady_clock::now();
        step();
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
                largest + 1, kLastChapter, monsters, times.size());
    std::printf("figure battle_step_us %.3f\n", median);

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
