// The battle's start, its per-frame step, the doors, the win and the loss, and the door plates.
#include "game/battle/Battle.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/MonsterRoster.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

// Until the guided night reaches this step the outer door holds and nothing charges.
constexpr int kTutorialDoorStep = 9;
// Where the guided night's pointing hand shows at battle start.
constexpr int kTutorialBattleHand = 10;

constexpr float kWaveWindowDelay = 2.0f;
constexpr float kClearBannerDelay = 2.0f;
// Counted from the win, as the banner's own delay is: the banner shows at 2.0 s and the night is
// closed at 4.0 s, which leaves it on screen for two seconds.
constexpr float kBattleEndDelay = 4.0f;
constexpr float kDefeatBannerSeconds = 2.4f;
constexpr float kGameOverDelay = 2.4f;

// A hit door drops by this much and slides back.
constexpr float kDoorShakeDrop = 8.0f;
constexpr float kDoorShakeSeconds = 0.2f;

// The night skies: evening, outer door shut, outer door opened by the innkeeper.
constexpr int kSkyEvening = 0;
// These values index screen_.nightSkies.
constexpr int kSkyDoorShut = 1;
constexpr int kSkyDoorOpen = 2;

constexpr const char* kToriiButtonPicture = "p_doortoge.png";
constexpr float kToriiButtonSize = 80.0f;
// The charge gauges that start full; the torii's follows its own charge.
constexpr ToolKind kFullGaugeTools[] = {kToolCannon, kToolSummon, kToolTrap, kToolMagician,
                                        kToolSoldier};

// Hit-point factors of the night's monsters by game level; the guided night has none.
constexpr float kNormalFactor = 1.2f;
constexpr float kHardFactor = 1.6f;
constexpr float kChaosFactor = 2.4f;
constexpr float kTutorialFactor = 1.0f;

// The comparison is inclusive: at step 9 the door still holds, and it takes damage from step 10
// on.
bool isTutorialDoorHeld(const Setting& setting, const RoomTutorial& tutorial)
{
    return setting.isTutorial() && tutorial.tutorialStep() <= kTutorialDoorStep;
}

// The cast comes before the division, as integers would give 0 for anything below full: 30 of 40
// gives 0.75. A maximum of zero gives an empty gauge instead of a division by zero.
float gaugeScale(std::int32_t hp, std::int32_t maxHp)
{
    return maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
}

}  // namespace

// The guided night is tested first, so the saved game level has no effect on it. A level that is
// neither hard nor chaos counts as normal.
float Battle::hitPointFactor(bool tutorial, std::int32_t gameLevel)
{
    if (tutorial) {
        return kTutorialFactor;
    }
    switch (gameLevel) {
        case MainScreen::kLevelChaos:
            return kChaosFactor;
        case MainScreen::kLevelHard:
            return kHardFactor;
        default:
            return kNormalFactor;
    }
}

// Grows in a straight line, so level 3 gives three times kDoorHpPerLevel. A saved level outside 1
// to 5 is taken as level 1, so a door never starts with zero hit points because of it.
std::int32_t Battle::doorHitPoints(std::int32_t doorLevel)
{
    constexpr std::int32_t kHighestLevel = 5;
    return kDoorHpPerLevel * (doorLevel >= 1 && doorLevel <= kHighestLevel ? doorLevel : 1);
}

// Puts the whole night back to its starting state but spawns nothing: the wave table is read by
// the first battleFase after this.
void Battle::startBattleFase()
{
    setting_.setGameStatus(kStatusBattle);
    // Held aside so that a lost night can give back what was spent during it.
    day_.battleGold = setting_.gold();
    day_.battleIdle = false;
    day_.battlePaused = false;

    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kBattle);
    screen_.setButtonPicture(screen_.toolItems[kToolDoor].get(), kToriiButtonPicture,
                             engine::Rect(0.0f, 0.0f, kToriiButtonSize, kToriiButtonSize));
    for (const auto& tool : screen_.toolItems) {
        tool->setColor(engine::Color3B::white());
    }
    for (const ToolKind tool : kFullGaugeTools) {
        screen_.toolGauges[tool]->setScaleY(1.0f);
    }

    battleEnded_ = false;
    day_.battleLost = false;
    battleCleared_ = false;
    outDoorBroken_ = false;
    // scanWaveTable clears this flag and raises waveStartPending_ itself, so the wave flag has to
    // start out false or a wave would be asked for before the table is read.
    battleStartPending_ = true;
    waveStartPending_ = false;
    engine::Log::debug("currentStage %d", setting_.currentStage());
    currentWave_ = 0;
    vanishMonsterCount_ = 0;

    defences_.startDefences();

    // Both doors take their strength from the one saved door level. The hit points must be set
    // before the two gauge calls below, which draw from them.
    mainDoorMaxHp_ = doorHitPoints(setting_.loadBattleToolsLevel(kToolDoor));
    mainDoorHp_ = mainDoorMaxHp_;
    day_.mainDoorUnhurt = true;
    outDoorMaxHp_ = mainDoorMaxHp_;
    outDoorHp_ = mainDoorMaxHp_;
    setMainDoorHpGauge();
    setOutDoorHpGauge();
    screen_.waveWindow->updateWindow(0, 0);

    // Old flashing is stopped before checkCooperateRoom starts it for the rooms that can fight.
    // That method only starts flashes, so the other order would end the new ones at once.
    stopFlashDoor();
    guests_.sortiePosition();
    checkCooperateRoom();
    guests_.startBattle();
    if (setting_.isTutorial()) {
        tutorial_.fingertipControl(kTutorialBattleHand);
    }
}

// One step of the night. Scanning and the first spawn happen in the same step, because the scan
// raises the flag tested next. A door that breaks in updateDoorStates changes the mode only from
// the following step: until then monsters queue, afterwards they fight.
void Battle::battleFase()
{
    if (battleStartPending_) {
        scanWaveTable();
    }
    if (waveStartPending_) {
        spawnWave();
    }
    // Tested after the spawn because spawnWave itself can win the night; the doors and the wave
    // counters then stay as they are.
    if (battleCleared_) {
        return;
    }
    defences_.chargeDefences();
    if (!outDoorBroken_) {
        queueStep();
    } else {
        fightStep();
    }
    updateDoorStates();
    checkWaveEnd();
}

// Walks the stage's table once and notes how many slots each wave uses, so that spawnWave can go
// through a wave from its far end without searching for the end marker again.
void Battle::scanWaveTable()
{
    battleStartPending_ = false;
    waveStartPending_ = true;
    const std::int32_t stage = setting_.currentStage();
    waveSlotCounts_.fill(0);
    // A stage without a terminal marker ends as won after the last wave the table can hold.
    waveCount_ = WaveGenerater::kWaveCount;
    for (int wave = 0; wave < WaveGenerater::kWaveCount; ++wave) {
        bool terminal = false;
        for (int slot = 0; slot < WaveGenerater::kSlotCount; ++slot) {
            const std::int32_t value = WaveGenerater::generateWave(stage, wave, slot);
            if (value == WaveGenerater::kLastWave) {
                // The terminal wave spawns its one slot, which wins the night.
                waveSlotCounts_[wave] = 1;
                // The terminal wave is not counted: with the marker in wave index 5, waves 0 to 4
                // are fought and the count is 5.
                waveCount_ = wave;
                terminal = true;
                break;
            }
            if (value == WaveGenerater::kEndOfWave) {
                // The marker's index equals the number of slots before it, gaps included: a marker
                // in slot 4 means slots 0 to 3 are used.
                waveSlotCounts_[wave] = slot;
                break;
            }
        }
        // The inner break leaves only the slot loop; the flag carries the stop out to the wave
        // loop.
        if (terminal) {
            break;
        }
    }
    monsters_.clear();
}

// Turns the current wave's slots into monsters. A gap takes up room in the line but is no monster:
// five slots with two gaps leave waveMonsterCount_ at 3, and the wave ends after three are gone.
void Battle::spawnWave()
{
    waveStartPending_ = false;
    if (currentWave_ >= WaveGenerater::kWaveCount) {
        engine::Log::warn("battle", "stage %d has no terminal wave; the night is won",
                          setting_.currentStage());
        winBattle();
        return;
    }
    const std::int32_t slots = waveSlotCounts_.at(currentWave_);
    const std::int32_t stage = setting_.currentStage();
    waveMonsterCount_ = slots;
    std::int32_t gaps = 0;
    // Farthest first, so that the list runs from the back of the wave to its front.
    for (int slot = slots - 1; slot >= 0; --slot) {
        // The doors lie towards smaller y, so slot 0 stands nearest to them and each further slot
        // is kSlotSpacing behind.
        const float y = kSpawnY + kSlotSpacing * static_cast<float>(slot);
        const std::int32_t value = WaveGenerater::generateWave(stage, currentWave_, slot);
        if (value == WaveGenerater::kLastWave) {
            winBattle();
            break;
        }
        if (value == WaveGenerater::kGap) {
            ++gaps;
            continue;
        }
        spawnMonster(value, y);
    }
    // A wave made only of gaps comes to 0 here, so checkWaveEnd finishes it in the same step and
    // the next wave follows one step later.
    waveMonsterCount_ -= gaps;
}

void Battle::spawnMonster(std::int32_t kind, float y)
{
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kWaveWindowDelay),
                                 engine::CallFunc::create([this] { updateWaveWindow(); })));
    MonsterBase* monster = MonsterBase::create(kind, setting_);
    if (monster == nullptr) {
        // Counted as already dead, so that the wave can still end.
        engine::Log::error("battle", "monster of kind %d could not be made", kind);
        ++vanishMonsterCount_;
        return;
    }
    monster->setPosition(kLaneX, y);
    monster->setSerial(monsterSerial_++);
    monster->frontWalk();
    // Appending keeps the front monster at the end of the list. Waves do not mix, since the next
    // one starts only when all of the last is gone; queueStep and fightStep both rely on this
    // order.
    monsters_.emplace_back(monster);
    screen_.stage->addChild(monster, kMonsterZ);

    const float factor = hitPointFactor(setting_.isTutorial(), setting_.gameLevel());
    // Only kinds below the first boss are marked in the save.
    if (kind < MonsterRoster::kFirstBoss) {
        setting_.saveCheckMonster(kind, true);
    }
    const float hitPoints = factor * static_cast<float>(MonsterRoster::hitPoint(kind));
    // Current and maximum start equal, and both are set before the gauge is drawn. A kind listed
    // with 50 hit points gets 60 at the normal factor of 1.2.
    monster->setHitPoints(hitPoints);
    monster->setMaxHitPoints(hitPoints);
    monster->setSpeed(MonsterRoster::speed(kind));
    monster->setHpGauge();
}

// Setting battleCleared_ ends the work of battleFase, and endBattleSetting raises battleEnded_,
// after which loseBattle does nothing. So a won night cannot turn into a lost one.
void Battle::winBattle()
{
    setting_.setGameStatus(kStatusBattleOver);
    battleCleared_ = true;
    endBattleSetting();
    SoundManager::sharedInstance()->stopBGM();
    SoundManager::sharedInstance()->soundClear();
    if (setting_.isTutorial()) {
        // The guided night pays nothing: won or lost, it ends the guided day. Its banner stays
        // as long as the defeat's and goes as the last step opens, so that nothing covers it.
        screen_.stageClearBanner->runAction(engine::Sequence::create(
            engine::DelayTime::create(kClearBannerDelay), engine::Show::create(),
            engine::DelayTime::create(kDefeatBannerSeconds), engine::Hide::create()));
        // The delay is 2.0 + 2.4 = 4.4 s, the moment at which the banner's sequence above reaches
        // its Hide.
        openTutorialEnd(&TutorialWindow::openTutorial11Won,
                        kClearBannerDelay + kDefeatBannerSeconds);
        return;
    }
    screen_.stageClearBanner->runAction(engine::Sequence::create(
        engine::DelayTime::create(kClearBannerDelay), engine::Show::create()));
    // The delayed call captures the flow by reference and not this object, so the flow has to
    // outlive the delay.
    DayFlow& flow = flow_;
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kBattleEndDelay),
                                 engine::CallFunc::create([&flow] { flow.toBattleEnd(); })));
}

// Walks the list from its end, the front monster first. All move by the same kQueueStep, whatever
// their own speed, which only counts once the outer door is gone.
void Battle::queueStep()
{
    // Only the front monster can reach the door; while it stands there nobody behind it moves,
    // so the queue keeps the spacing it was spawned with.
    for (auto it = monsters_.rbegin(); it != monsters_.rend(); ++it) {
        MonsterBase* monster = it->get();
        monster->setPositionY(monster->getPositionY() - kQueueStep);
        if (it != monsters_.rbegin()) {
            continue;
        }
        const float stopLine = kOuterDoorLine + monster->halfHeight();
        // The front monster may have stepped over the line, so it is put back on it. The break
        // then skips the monsters not yet visited, which is what holds the queue still.
        if (monster->getPositionY() <= stopLine) {
            doorHitCountdown(Door::kOuter);
            monster->setPositionY(stopLine);
            break;
        }
    }
}

void Battle::fightStep()
{
    defences_.upkeep();
    guests_.countTimers();
    // Runs from the front monster to the rearmost, so those ahead have already moved when one is
    // checked. Erasing at index shifts only entries already visited. The decrement inside the test
    // lets the unsigned index stop after 0, and an empty list is skipped.
    for (std::size_t index = monsters_.size(); index-- > 0;) {
        MonsterBase* monster = monsters_[index].get();
        const float h = monster->halfHeight();
        const float y = monster->getPositionY();
        // Only the monsters nearer the main door can stand in its way.
        const bool blocked =
            std::any_of(monsters_.begin() + static_cast<std::ptrdiff_t>(index) + 1, monsters_.end(),
                        [y, h](const auto& ahead) {
                            // Compares the top edge of the one ahead with this one's bottom edge.
                            // One at 100 with half height 20 reaches up to 120; a follower at 150
                            // with half height 35 reaches down to 115, so it is blocked.
                            return ahead->getPositionY() + ahead->halfHeight() > y - h;
                        });
        // The night is lost once the monster's top edge is at or below zero. The door holds a
        // monster only while it has hit points left.
        if (y + h <= 0.0f) {
            loseBattle();
        } else if (y <= kMainDoorLine + h && mainDoorHp_ > 0) {
            monster->setPositionY(kMainDoorLine + h);
            doorHitCountdown(Door::kMain);
        } else if (!blocked) {
            if (monster->isTrapped()) {
                // The hold runs down only in steps in which the monster could otherwise walk. A
                // hold of 2 goes to 1, 0 and -1, is released in the third such step, and the
                // monster walks from the fourth.
                monster->setTrapHold(monster->getTrapHold() - 1);
                if (monster->getTrapHold() < 0) {
                    monster->setTrapped(false);
                }
            } else {
                monster->setPositionY(y - monster->getSpeed());
            }
        }
        defences_.assistStrikes(*monster);
        guests_.strikeMonster(*monster);
        defences_.defenceHits(*monster);
        // Tested after all three kinds of strikes, so a monster hit by several in one step still
        // counts as a single death.
        if (monster->getHitPoints() <= 0.0f) {
            monster->deathMonster();
            monsters_.erase(monsters_.begin() + static_cast<std::ptrdiff_t>(index));
            ++vanishMonsterCount_;
        }
    }
}

// Once the outer door's hit points are gone this repeats in each step, so the door plates also
// follow rooms that have sortied since.
void Battle::updateDoorStates()
{
    if (outDoorHp_ <= 0) {
        outDoorBroken_ = true;
        hideOuterDoor();
        pauseFlashDoor();
    }
    if (mainDoorHp_ <= 0) {
        screen_.mainDoor->setVisible(false);
        screen_.mainDoorGauge->setVisible(false);
        screen_.mainDoorGaugeFrame->setVisible(false);
    }
}

// Compares counts and not the list, because a monster that could not be made was counted as dead
// without ever being listed. The next wave is only asked for here; battleFase spawns it in its
// next step.
void Battle::checkWaveEnd()
{
    if (vanishMonsterCount_ < waveMonsterCount_) {
        return;
    }
    engine::Log::debug("vanishMonsterCount %d", vanishMonsterCount_);
    ++currentWave_;
    engine::Log::debug("currentWave %d", currentWave_);
    waveStartPending_ = true;
    // Must be cleared before the next spawn, which adds its failed monsters to this count and does
    // not reset it.
    vanishMonsterCount_ = 0;
}

// Called once per step for each monster standing at a door, and all share one timer, so two
// monsters at the main door make it run twice as fast. The hit lands when the timer falls below
// zero: an interval of 3 would let three calls pass and strike on the fourth. A held tutorial door
// still shakes but loses nothing.
void Battle::doorHitCountdown(Door door)
{
    if (--doorHitTimer_ >= 0) {
        return;
    }
    doorHitTimer_ = kDoorHitInterval;
    const bool outer = door == Door::kOuter;
    if (!outer || !isTutorialDoorHeld(setting_, tutorial_)) {
        std::int32_t& hp = outer ? outDoorHp_ : mainDoorHp_;
        hp = std::max(0, hp - kDoorDamage);
        // Looks at the main door alone, so hits on the outer door leave it true.
        day_.mainDoorUnhurt = mainDoorHp_ == mainDoorMaxHp_;
    }
    if (outer) {
        setOutDoorHpGauge();
    } else {
        setMainDoorHpGauge();
    }
    engine::MenuItem* item = outer ? screen_.outerDoor.get() : screen_.mainDoor.get();
    const engine::Vec2 rest = outer ? MainScreen::kOuterDoorPlace : MainScreen::kMainDoorPlace;
    // An earlier slide is stopped first, or it would move the door along with the new one. The
    // door returns to its fixed place and not to where it was found, so quick hits cannot push it
    // lower and lower.
    item->stopAllActions();
    item->setPosition(rest.x, rest.y - kDoorShakeDrop);
    item->runAction(engine::MoveTo::create(kDoorShakeSeconds, rest));
}

void Battle::loseBattle()
{
    // A second monster past the door in the same step has nothing left to lose.
    if (battleEnded_) {
        return;
    }
    setting_.setGameStatus(kStatusBattleOver);
    day_.battleLost = true;
    endBattleSetting();
    // Comes before the guided night is told apart, so a loss there moves the day on as well.
    setting_.addDay(1);
    SoundManager::sharedInstance()->stopBGM();
    screen_.defeatBanner->runAction(engine::Sequence::create(
        engine::Show::create(), engine::DelayTime::create(kDefeatBannerSeconds),
        engine::Hide::create()));
    SoundManager::sharedInstance()->soundGameover();
    if (setting_.isTutorial()) {
        openTutorialEnd(&TutorialWindow::openTutorial11, kGameOverDelay);
    } else {
        DayFlow& flow = flow_;
        layer_.runAction(engine::Sequence::create(
            engine::DelayTime::create(kGameOverDelay),
            engine::CallFunc::create([&flow] { flow.toBattleEndMenu(); })));
    }
}

// The caller picks the window page through the member pointer, so a win and a loss share the same
// clean-up and delay.
void Battle::openTutorialEnd(void (TutorialWindow::*open)(), float after)
{
    for (const auto& hand : screen_.fingertips) {
        hand->stopAllActions();
        hand->setVisible(false);
    }
    // The captured RefPtr keeps the window alive until the delayed call has run.
    engine::RefPtr<TutorialWindow> window = screen_.tutorialWindow;
    layer_.runAction(engine::Sequence::create(
        engine::DelayTime::create(after),
        engine::CallFunc::create([window, open] { ((*window).*open)(); })));
}

// Leaves vanishMonsterCount_ alone, so monsters removed this way do not count towards ending a
// wave.
void Battle::removeSurvivors()
{
    while (!monsters_.empty()) {
        monsters_.back()->deathMonster();
        monsters_.pop_back();
    }
}

// Shared by win and loss. It leaves the monsters on the stage; removeSurvivors is what takes them
// away.
void Battle::endBattleSetting()
{
    battleEnded_ = true;
    screen_.pauseButton->setVisible(false);
    screen_.restartButton->setVisible(false);
    defences_.endDefences();
    stopFlashDoor();
    screen_.battleCustomBoard->setVisible(false);
    for (const auto& chip : screen_.chipItems) {
        chip->setVisible(false);
    }
    guests_.endBattleSetting();
}

void Battle::setMainDoorHpGauge()
{
    screen_.mainDoorGauge->setScaleX(gaugeScale(mainDoorHp_, mainDoorMaxHp_));
}

void Battle::setOutDoorHpGauge()
{
    screen_.outerDoorGauge->setScaleX(gaugeScale(outDoorHp_, outDoorMaxHp_));
}

// currentWave_ counts from 0 and the window from 1: the first of five waves is passed as 5 and 1.
// The counters are read when the delayed action fires, not when it was set up.
void Battle::updateWaveWindow()
{
    screen_.waveWindow->updateWindow(waveCount_, currentWave_ + 1);
}

void Battle::hideOuterDoor()
{
    screen_.outerDoor->setVisible(false);
    screen_.outerDoorGauge->setVisible(false);
    screen_.outerDoorGaugeFrame->setVisible(false);
}

void Battle::tapDoorOut()
{
    if (setting_.GAME_STATUS() != kStatusBattle || setting_.isTutorial()) {
        return;
    }
    // The door's hit points stay as they are: it was opened, not broken.
    outDoorBroken_ = true;
    hideOuterDoor();
    SoundManager::sharedInstance()->soundDoorOpen();
    screen_.nightSkies[kSkyDoorShut]->setVisible(false);
    screen_.nightSkies[kSkyDoorOpen]->setVisible(true);
    pauseFlashDoor();
    // Drops whatever was left of the countdown at the outer door, so the first hit on the main
    // door takes a full interval. A door broken by a hit needs no such line, since that hit has
    // just set the timer again.
    doorHitTimer_ = kDoorHitInterval;
}

void Battle::tapScreenInBattle()
{
    const auto anyShown = [](const auto& items) {
        return std::any_of(items.begin(), items.end(),
                           [](const auto& item) { return item->isVisible(); });
    };
    // Asked before anything is hidden; afterwards nothing would be visible and the tap would make
    // no sound.
    if (guests_.isAnyPowerUpChipShown() || anyShown(screen_.assistPoints) ||
        anyShown(screen_.trapPositions) || anyShown(screen_.chipItems)) {
        SoundManager::sharedInstance()->soundTap2();
    }
    guests_.hideAllPowerUpChip();
    for (const auto& point : screen_.assistPoints) {
        point->setVisible(false);
    }
    for (const auto& marker : screen_.trapPositions) {
        marker->setVisible(false);
    }
    for (const auto& chip : screen_.chipItems) {
        chip->setVisible(false);
    }
    screen_.battleCustomBoard->setVisible(false);
}

bool Battle::checkBattleUnit(int room) const
{
    const std::int32_t party = setting_.loadRoomReserve(room);
    if (party == Setting::kNoParty) {
        return false;
    }
    const std::int32_t leader = setting_.loadPartyMember(party, 0);
    // Leaders that fight only with a back row behind them.
    const bool noFighterLeads = leader == unitkind::kVisitor || leader == unitkind::kTraveller ||
                                leader == unitkind::kMerchant || leader == Setting::kEmptyMember;
    // A merchant leading with member slot 2 empty gives false; with that slot filled it gives
    // true. Any leader not named above gives true without a look at the slot.
    return !(noFighterLeads && setting_.loadPartyMember(party, 2) == Setting::kEmptyMember);
}

void Battle::checkCooperateRoom()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (checkBattleUnit(room)) {
            screen_.flashDoor(room);
        }
    }
}

// Sets each plate to a steady state: shown for a room whose party has not sortied, unless a
// traveller or merchant leads it. Unlike checkBattleUnit it does not look at the back row, and a
// visitor as leader keeps the plate shown.
void Battle::pauseFlashDoor()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t party = setting_.loadRoomReserve(room);
        bool shown = false;
        if (party != Setting::kNoParty && !guests_.isSortied(room)) {
            const std::int32_t leader = setting_.loadPartyMember(party, 0);
            shown = leader != unitkind::kTraveller && leader != unitkind::kMerchant;
        }
        // The running action is stopped first, as a flash still going could change the visibility
        // set on the next line.
        screen_.doorPlates[room]->stopAllActions();
        screen_.doorPlates[room]->setVisible(shown);
    }
}

void Battle::stopFlashDoor()
{
    screen_.stopFlashDoor();
}

void Battle::makeBattleCustomBoard(std::int32_t party)
{
    // Filled before it is shown, so the board does not appear with the party it held last.
    screen_.battleCustomBoard->settingSavedParty(party);
    screen_.battleCustomBoard->setVisible(true);
}
