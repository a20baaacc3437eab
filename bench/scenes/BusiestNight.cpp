// Playing the game up to its busiest battle moment.
#include "bench/scenes/BusiestNight.h"

#include <array>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/scene/Scene.h"
#include "game/battle/Battle.h"
#include "game/battle/GuestFighters.h"
#include "game/battle/InnDefences.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/WaveGenerater.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/screen/MainScreen.h"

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

int BusiestNight::chapter()
{
    return kLastChapter;
}

void BusiestNight::step()
{
    game_->battle().battleFase();
    runActions();
}

void BusiestNight::runActions()
{
    engine::Director::sharedInstance().getActionManager().update(engine::Director::kFixedStep);
    engine::AutoreleasePool::sharedInstance().drain();
}

bool BusiestNight::isBusy() const
{
    Battle& battle = game_->battle();
    const InnDefences& defences = battle.defences();
    // A projectile is only seen off the lane while a monster is there to check it against.
    return !battle.getMonsters().empty() &&
           (defences.isBulletFlying() || defences.isSummonFlying());
}

std::unique_ptr<BusiestNight> BusiestNight::prepare(engine::Scene* scene, std::string& error)
{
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
        error = "the game could not start (are the assets on the search path?)";
        return nullptr;
    }
    scene->addChild(game);
    std::unique_ptr<BusiestNight> night(new BusiestNight(game));
    Battle& battle = game->battle();
    GuestFighters& guests = battle.guestFighters();
    InnDefences& defences = battle.defences();
    MainScreen& screen = game->screen();
    // Put away as Continue does, so that a drawn frame shows the night.
    screen.titlePicture->setVisible(false);
    const auto step = [&night] { night->step(); };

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
            error = "room " + std::to_string(room) + "'s party did not go out";
            return nullptr;
        }
    }

    // The defences charge with the night held still (only the actions run: the parties walk
    // out, the placed fighters to their spots), so that no wave reaches the main door first:
    // the magicians take the back spots of rooms 4-7, the warriors the front spots of rooms
    // 0-3, as each is ready.
    int steps = 0;
    const auto everyToolReady = [&defences] {
        return defences.isReady(kToolDoor) && defences.isReady(kToolCannon) &&
               defences.isReady(kToolSummon) && defences.isReady(kToolTrap);
    };
    for (; steps < kMostSteps && (defences.getPlacedMagicians() < 8 ||
                                  defences.getPlacedWarriors() < 8 || !everyToolReady());
         ++steps) {
        defences.chargeDefences();
        night->runActions();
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
        error = std::to_string(defences.getPlacedMagicians()) + " magicians and " +
                std::to_string(defences.getPlacedWarriors()) + " warriors were placed";
        return nullptr;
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
        error = "wave " + std::to_string(largest) + " never reached the corridor";
        return nullptr;
    }
    if (Setting::sharedInstance()->GAME_STATUS() != kStatusBattle) {
        error = "the night ended before its busiest moment";
        return nullptr;
    }
    night->wave_ = largest;
    night->monsters_ = battle.getMonsters().size();
    defences.tapRecovery();
    defences.tapCannon();
    defences.tapSummon();
    defences.tapTrap();
    defences.tapTrapPos4();
    return night;
}
