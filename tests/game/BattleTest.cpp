// The night battle through the headless game: the waves from the table, the queue at the outer
// door, the corridor with its blocking and the trap hold, the shared door hit timer, the outer
// door opened by tap, the win, the loss, the catch-all tap and the door plates.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/Torii.h"
#include "game/battle/WaveGenerater.h"
#include "game/inn/CustomerBoard.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::GameFixture;

constexpr float kStageY = 88.0f;  // the stage over the inn, on the design screen
// A design point no control of the battle covers: only the catch-all takes it.
constexpr engine::Vec2 kEmptySpot(600.0f, 1000.0f);
const engine::Vec2 kOuterDoorTap(320.0f, 840.0f + kStageY);

constexpr float kSpawnY = 1160.0f;
constexpr float kOuterDoorStop = 880.0f + 40.0f;
constexpr float kMainDoorStop = 80.0f + 40.0f;

class BattleTest : public GameFixture {
protected:
    Battle& battle() { return game().battle(); }
    const MainScreen& screen() { return game().screen(); }
    const std::vector<engine::RefPtr<MonsterBase>>& monsters() { return battle().getMonsters(); }
    MonsterBase& front() { return *monsters().back(); }

    // A night as the close button starts it, with the title out of the way; no step has run.
    void startNight(std::int32_t stage, std::int32_t level = MainScreen::kLevelNormal,
                    bool tutorial = false)
    {
        setting().saveTutorialFlag(tutorial);
        setting().saveCurrentStage(stage);
        setting().saveSelectedGameModeFlag(true);
        startGame();
        // The title's opening pages are not part of the night.
        game().stopAllActions();
        game().screen().titlePicture->setVisible(false);
        setting().saveGameLevel(level);
        battle().startBattleFase();
        forgetRecords();
    }

    // Steps until the front monster stands at the outer door; the frames it took.
    int walkToTheOuterDoor()
    {
        int frames = 0;
        while (monsters().empty() || front().getPositionY() > kOuterDoorStop) {
            stepFrames(1);
            if (++frames > 60 * 60) {
                ADD_FAILURE() << "nobody reached the outer door in a minute";
                break;
            }
        }
        return frames;
    }

    // Steps until the front monster stands at the main door.
    void walkToTheMainDoor()
    {
        for (int frame = 0; frame < 60 * 60; ++frame) {
            if (!monsters().empty() && front().getPositionY() <= kMainDoorStop) {
                return;
            }
            stepFrames(1);
        }
        ADD_FAILURE() << "nobody reached the main door in a minute";
    }

    // Every living monster's hit points to 0: the next fight step kills them.
    void killAll()
    {
        for (const auto& monster : monsters()) {
            monster->setHitPoints(0.0f);
        }
    }

    static std::string pictureOf(const engine::Node* sprite)
    {
        const auto* asSprite = dynamic_cast<const engine::Sprite*>(sprite);
        return asSprite != nullptr && asSprite->getTexture() != nullptr
                   ? asSprite->getTexture()->getName()
                   : "";
    }
    static std::vector<std::string> effects(const std::vector<std::string>& calls,
                                            const std::string& file)
    {
        std::vector<std::string> found;
        std::copy_if(
            calls.begin(), calls.end(), std::back_inserter(found),
            [&file](const std::string& call) { return call.find(file) != std::string::npos; });
        return found;
    }
};

TEST_F(BattleTest, StartShowsTheBattleScreen)
{
    setting().saveBattleToolsLevel(kToolDoor, 3);
    startNight(1);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battleIdle);
    EXPECT_TRUE(screen().nightSkies[1]->isVisible());
    EXPECT_FALSE(screen().nightSkies[0]->isVisible());
    EXPECT_FALSE(screen().nightSkies[2]->isVisible());
    EXPECT_TRUE(screen().torii->isVisible());
    EXPECT_TRUE(screen().outerDoor->isVisible());
    EXPECT_TRUE(screen().outerDoorGauge->isVisible());
    EXPECT_TRUE(screen().mainDoorGaugeFrame->isVisible());
    EXPECT_TRUE(screen().pauseButton->isVisible());
    EXPECT_FALSE(screen().restartButton->isVisible());
    EXPECT_TRUE(screen().battleCatcher->isVisible());
    EXPECT_TRUE(screen().waveWindow->isVisible());
    EXPECT_FALSE(screen().dayWindow->isVisible());
    EXPECT_FALSE(screen().defeatBanner->isVisible());
    EXPECT_FALSE(screen().stageClearBanner->isVisible());
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        EXPECT_TRUE(screen().toolItems[tool]->isVisible()) << tool;
        EXPECT_TRUE(screen().toolGauges[tool]->isVisible()) << tool;
    }
    const auto* torii = dynamic_cast<engine::MenuItemSprite*>(screen().toolItems[kToolDoor].get());
    ASSERT_NE(torii, nullptr);
    EXPECT_EQ(pictureOf(torii->getNormalImage()), "p_doortoge.png");
    EXPECT_EQ(pictureOf(torii->getSelectedImage()), "p_doortoge.png");
    // Door level 3: 90 hit points on both doors, both bars full.
    EXPECT_EQ(battle().getMainDoorHp(), 90);
    EXPECT_EQ(battle().getOutDoorMaxHp(), 90);
    EXPECT_FLOAT_EQ(screen().mainDoorGauge->getScaleX(), 1.0f);
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayA()), "0");
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayB()), "0");
}

TEST_F(BattleTest, DoorHitPointsByDoorLevel)
{
    struct Case {
        std::int32_t level;
        std::int32_t hp;
    };
    for (const Case c : {Case{1, 30}, Case{2, 60}, Case{3, 90}, Case{4, 120}, Case{5, 150},
                         Case{0, 30}, Case{6, 30}, Case{-1, 30}}) {
        EXPECT_EQ(Battle::doorHitPoints(c.level), c.hp) << c.level;
    }
}

// The saved door level sets both doors' hit points when the night starts: 30 a level. A value
// the store cannot hold as a level reads as the nearest level kept (above 5 as 5, below 1 as
// the first), so a damaged store never gives a door without hit points.
TEST_F(BattleTest, TheSavedDoorLevelGivesBothDoorsTheirHitPoints)
{
    struct Case {
        std::int32_t doorLevel;
        std::int32_t hp;
    };
    for (const Case c : {Case{1, 30}, Case{2, 60}, Case{3, 90}, Case{4, 120}, Case{5, 150},
                         Case{0, 30}, Case{6, 150}, Case{-1, 30}}) {
        SCOPED_TRACE(c.doorLevel);
        // The other defences' levels must not count.
        for (int tool = 0; tool < kToolKindCount; ++tool) {
            setting().saveBattleToolsLevel(tool, tool == kToolDoor ? c.doorLevel : 4);
        }
        startNight(1);
        EXPECT_EQ(battle().getMainDoorHp(), c.hp);
        EXPECT_EQ(battle().getMainDoorMaxHp(), c.hp);
        EXPECT_EQ(battle().getOutDoorHp(), c.hp);
        EXPECT_EQ(battle().getOutDoorMaxHp(), c.hp);
        EXPECT_FLOAT_EQ(screen().mainDoorGauge->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(screen().outerDoorGauge->getScaleX(), 1.0f);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// Stage 0: kind 0 in slots 0 and 3-7, gaps in 1 and 2. The first monster walks 240 ahead of
// the other five, which keep 80 between them.
TEST_F(BattleTest, StageZeroSendsSixMonstersWithTheFirstWellAhead)
{
    startNight(0);
    stepFrames(1);
    EXPECT_EQ(battle().getWaveCount(), 1);
    EXPECT_EQ(battle().getWaveMonsterCount(), 6);
    ASSERT_EQ(monsters().size(), 6u);
    std::vector<float> ys;
    for (const auto& monster : monsters()) {
        EXPECT_EQ(monster->getKind(), 0);
        EXPECT_FLOAT_EQ(monster->getPositionX(), 320.0f);
        EXPECT_EQ(monster->getParent(), screen().stage.get());
        EXPECT_EQ(monster->getZOrder(), Battle::kMonsterZ);
        ys.push_back(monster->getPositionY());
    }
    // Farthest first; the first step has already walked them 0.5 down.
    const std::vector<float> expected = {1719.5f, 1639.5f, 1559.5f, 1479.5f, 1399.5f, 1159.5f};
    EXPECT_EQ(ys, expected);
    EXPECT_TRUE(setting().loadCheckMonster(0));
    // The serials run on in spawn order.
    for (std::size_t i = 1; i < monsters().size(); ++i) {
        EXPECT_EQ(monsters()[i]->getSerial(), monsters()[i - 1]->getSerial() + 1);
    }
}

TEST_F(BattleTest, WaveCounterFollowsTwoSecondsAfterTheSpawn)
{
    startNight(1);
    stepFrames(1);
    EXPECT_EQ(battle().getWaveCount(), 3);
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayB()), "0");
    stepFrames(118);
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayB()), "0");
    stepFrames(2);
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayA()), "3");
    EXPECT_EQ(shownDigits(*screen().waveWindow->getDisplayB()), "1");
}

// Outside only the front monster meets the door; the rest stop with it and keep the spacing
// they were spawned with, and nobody walks faster than 0.5 a frame.
TEST_F(BattleTest, TheQueueKeepsItsSpacingAtTheOuterDoor)
{
    startNight(2);  // wave 0: kind 3 in slots 0, 4, 8 and kind 4 (a fast walker) in slot 9
    const int frames = walkToTheOuterDoor();
    EXPECT_EQ(frames, 480);  // (1160 - 920) / 0.5
    std::vector<float> before;
    for (const auto& monster : monsters()) {
        before.push_back(monster->getPositionY());
    }
    stepFrames(100);
    ASSERT_EQ(monsters().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_FLOAT_EQ(monsters()[i]->getPositionY(), before[i]) << i;
    }
    EXPECT_FLOAT_EQ(front().getPositionY(), kOuterDoorStop);
    // Slots 9, 8, 4, 0: 80 and 320 and 320 apart, as spawned; in the frame the front one
    // arrived nobody behind it moved.
    EXPECT_FLOAT_EQ(before[0] - before[1], 80.0f);
    EXPECT_FLOAT_EQ(before[1] - before[2], 320.0f);
    EXPECT_FLOAT_EQ(before[2] - before[3], 320.5f);
}

// One hit timer for both doors: a monster at a door hits it when the timer runs below 0 and
// the timer starts again at 60, so one monster hits every 61 frames.
TEST_F(BattleTest, TheSharedHitTimerBreaksTheOuterDoorThenTheMainDoor)
{
    startNight(0);
    walkToTheOuterDoor();
    // A fresh main layer's timer is 0: the first frame at the door hits.
    EXPECT_EQ(battle().getOutDoorHp(), 20);
    EXPECT_EQ(battle().getDoorHitTimer(), 60);
    EXPECT_FLOAT_EQ(screen().outerDoorGauge->getScaleX(), 20.0f / 30.0f);
    stepFrames(60);
    EXPECT_EQ(battle().getOutDoorHp(), 20);
    stepFrames(1);
    EXPECT_EQ(battle().getOutDoorHp(), 10);
    EXPECT_FALSE(battle().isOutDoorBroken());
    stepFrames(61);
    EXPECT_EQ(battle().getOutDoorHp(), 0);
    EXPECT_TRUE(battle().isOutDoorBroken());
    EXPECT_FALSE(screen().outerDoor->isVisible());
    EXPECT_FALSE(screen().outerDoorGauge->isVisible());
    EXPECT_FALSE(screen().outerDoorGaugeFrame->isVisible());
    // Broken by the monsters, the door leaves the closed-door sky up.
    EXPECT_TRUE(screen().nightSkies[1]->isVisible());
    EXPECT_FALSE(screen().nightSkies[2]->isVisible());

    // The last hit set the timer to 60, so the main door's first hit comes 61 frames after
    // the first monster reaches it.
    walkToTheMainDoor();
    EXPECT_EQ(battle().getDoorHitTimer(), 60);
    stepFrames(60);
    EXPECT_EQ(battle().getMainDoorHp(), 30);
    stepFrames(1);
    EXPECT_EQ(battle().getMainDoorHp(), 20);
    EXPECT_FLOAT_EQ(front().getPositionY(), kMainDoorStop);
}

TEST_F(BattleTest, TwoMonstersAtTheMainDoorHitItTwiceAsOften)
{
    startNight(0);
    battle().tapDoorOut();
    stepFrames(1);
    // Two of the wave stand in the door as if they had come in together.
    for (std::size_t i = monsters().size() - 2; i < monsters().size(); ++i) {
        monsters()[i]->setPositionY(kMainDoorStop);
    }
    int hits = 0;
    std::int32_t hp = battle().getMainDoorHp();
    for (int frame = 0; frame < 61; ++frame) {
        stepFrames(1);
        hits += battle().getMainDoorHp() < hp ? 1 : 0;
        hp = battle().getMainDoorHp();
    }
    EXPECT_EQ(hits, 2);  // one monster would have hit once in these 61 frames
}

// A door hit shakes the door 8 lower, and it slides back in 0.2 s.
TEST_F(BattleTest, AHitDoorShakes)
{
    startNight(0);
    walkToTheOuterDoor();
    // The slide back has already taken its first step in the frame of the hit.
    EXPECT_GE(screen().outerDoor->getPositionY(), 832.0f);
    EXPECT_LT(screen().outerDoor->getPositionY(), 833.0f);
    stepFrames(12);
    EXPECT_FLOAT_EQ(screen().outerDoor->getPositionY(), 840.0f);
}

TEST_F(BattleTest, TheGuidedNightsOuterDoorHoldsUntilStepTen)
{
    startNight(0, MainScreen::kLevelNormal, true);
    leadTutorialTo(9);
    walkToTheOuterDoor();
    stepFrames(200);
    EXPECT_EQ(battle().getOutDoorHp(), 30);
    EXPECT_FALSE(battle().isOutDoorBroken());
    // The player cannot open it either while the tutorial is on.
    battle().tapDoorOut();
    EXPECT_FALSE(battle().isOutDoorBroken());
    leadTutorialTo(10);
    stepFrames(62);
    EXPECT_LT(battle().getOutDoorHp(), 30);
}

// The player opens the outer door: its hit points stay, the sky shows the open door, and the
// next step is a fight step, in which monsters walk at their own speed.
TEST_F(BattleTest, TheOuterDoorOpenedByTapLetsTheFightBegin)
{
    startNight(0);
    stepFrames(10);
    const float before = front().getPositionY();
    tapAt(kOuterDoorTap.x, kOuterDoorTap.y);
    EXPECT_TRUE(battle().isOutDoorBroken());
    EXPECT_EQ(battle().getOutDoorHp(), 30);
    EXPECT_FLOAT_EQ(screen().outerDoorGauge->getScaleX(), 1.0f);
    EXPECT_FALSE(screen().outerDoor->isVisible());
    EXPECT_FALSE(screen().outerDoorGauge->isVisible());
    EXPECT_FALSE(screen().nightSkies[1]->isVisible());
    EXPECT_TRUE(screen().nightSkies[2]->isVisible());
    EXPECT_EQ(battle().getDoorHitTimer(), 60);
    EXPECT_EQ(effects(takeAudio(), "door_open").size(), 1u);
    stepFrames(1);
    EXPECT_FLOAT_EQ(front().getPositionY(), before - 0.9f);
}

TEST_F(BattleTest, TheOuterDoorIgnoresTapsOutsideTheBattle)
{
    setting().saveTutorialFlag(false);
    startGame();
    game().screen().titlePicture->setVisible(false);
    setting().setGameStatus(kStatusPrepare);
    battle().tapDoorOut();
    EXPECT_FALSE(battle().isOutDoorBroken());
    EXPECT_TRUE(screen().outerDoor->isVisible());
}

// Behind a monster held at the main door the others stop where their lower edge meets the
// upper edge of the one ahead; the one at the door stands at 80 + its half height.
TEST_F(BattleTest, MonstersBlockEachOtherInTheCorridor)
{
    setting().saveBattleToolsLevel(kToolDoor, 5);  // holds 15 hits, 915 frames
    startNight(0);
    battle().tapDoorOut();
    walkToTheMainDoor();
    stepFrames(60 * 8);
    EXPECT_FLOAT_EQ(front().getPositionY(), kMainDoorStop);
    for (std::size_t i = monsters().size() - 1; i > 0; --i) {
        const float gap = monsters()[i - 1]->getPositionY() - monsters()[i]->getPositionY();
        SCOPED_TRACE(i);
        EXPECT_LT(gap, 80.0f);
        EXPECT_GE(gap, 80.0f - monsters()[i - 1]->getSpeed());
    }
}

// A trapped monster counts its hold down only while nothing blocks it, and walks on once the
// hold has run below 0.
TEST_F(BattleTest, TheTrapHoldCountsDownOnlyWhileUnblocked)
{
    setting().saveBattleToolsLevel(kToolDoor, 5);  // holds 15 hits, 915 frames
    startNight(0);
    battle().tapDoorOut();
    walkToTheMainDoor();
    stepFrames(60 * 8);
    MonsterBase& blocked = *monsters()[monsters().size() - 2];
    blocked.setTrapped(true);
    blocked.setTrapHold(5);
    const float y = blocked.getPositionY();
    stepFrames(30);
    EXPECT_EQ(blocked.getTrapHold(), 5);
    EXPECT_TRUE(blocked.isTrapped());

    MonsterBase& free = *monsters().front();  // the last of the queue, nothing ahead of it near
    free.setPositionY(1000.0f);
    free.setTrapped(true);
    free.setTrapHold(5);
    stepFrames(6);
    EXPECT_FLOAT_EQ(free.getPositionY(), 1000.0f);
    EXPECT_EQ(free.getTrapHold(), -1);
    EXPECT_FALSE(free.isTrapped());
    stepFrames(1);
    EXPECT_FLOAT_EQ(free.getPositionY(), 1000.0f - free.getSpeed());
    EXPECT_FLOAT_EQ(blocked.getPositionY(), y);
}

// Stage 27 opens with boss 104 in slot 0 and kind 30 right behind it: half heights 80 + 40
// overlap the 80 between them, so the monster waits until the boss has gone 40 further.
TEST_F(BattleTest, AMonsterSpawnedBehindABossWaitsForIt)
{
    startNight(27);
    stepFrames(1);
    battle().tapDoorOut();
    MonsterBase& boss = front();
    MonsterBase& behind = *monsters()[monsters().size() - 2];
    ASSERT_TRUE(boss.isBoss());
    EXPECT_FLOAT_EQ(boss.halfHeight(), 80.0f);
    ASSERT_EQ(behind.getKind(), 30);
    const float bossStart = boss.getPositionY();
    const float behindStart = behind.getPositionY();
    ASSERT_FLOAT_EQ(behindStart - bossStart, 80.0f);
    while (bossStart - boss.getPositionY() < 40.0f - boss.getSpeed()) {
        stepFrames(1);
        ASSERT_FLOAT_EQ(behind.getPositionY(), behindStart);
    }
    stepFrames(2);
    EXPECT_LT(behind.getPositionY(), behindStart);
}

// The next wave comes only when every monster of the current one has died, however far away
// the last one still was; after the last wave the night is won.
TEST_F(BattleTest, WavesFollowOneAnotherUntilTheNightIsWon)
{
    startNight(1);
    stepFrames(1);
    battle().tapDoorOut();
    const std::size_t firstWave = monsters().size();
    ASSERT_EQ(battle().getWaveMonsterCount(), 3);
    ASSERT_EQ(firstWave, 3u);
    for (std::size_t i = 1; i < monsters().size(); ++i) {
        monsters()[i]->setHitPoints(0.0f);
    }
    stepFrames(1);
    EXPECT_EQ(monsters().size(), 1u);
    EXPECT_EQ(battle().getVanishMonsterCount(), 2);
    stepFrames(30);
    EXPECT_EQ(battle().getCurrentWave(), 0);
    EXPECT_EQ(monsters().size(), 1u);
    killAll();
    stepFrames(1);
    EXPECT_EQ(battle().getCurrentWave(), 1);
    EXPECT_TRUE(monsters().empty());
    stepFrames(1);
    EXPECT_EQ(battle().getWaveMonsterCount(), 4);  // 0 - - 1 - - 2 - - 0
    EXPECT_EQ(monsters().size(), 4u);
    // The dead leave the stage once their hurt picture has shown.
    stepSeconds(0.2f);
    int onStage = 0;
    for (const auto& child : screen().stage->getChildren()) {
        onStage += dynamic_cast<MonsterBase*>(child.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(onStage, 4);

    killAll();
    stepFrames(2);
    EXPECT_EQ(battle().getCurrentWave(), 2);
    killAll();
    stepFrames(1);
    forgetRecords();
    stepFrames(1);
    EXPECT_EQ(battle().getCurrentWave(), 3);
    EXPECT_TRUE(battle().isBattleCleared());
    EXPECT_TRUE(battle().isBattleEnded());
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattleOver);
    EXPECT_FALSE(game().dayState().battleLost);
    EXPECT_FALSE(screen().pauseButton->isVisible());
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(effects(audio, "clear.mp3").size(), 1u);
    EXPECT_NE(std::find(audio.begin(), audio.end(), "stopBackgroundMusic"), audio.end());
    EXPECT_FALSE(screen().stageClearBanner->isVisible());
    stepSeconds(2.05f);
    EXPECT_TRUE(screen().stageClearBanner->isVisible());
}

TEST_F(BattleTest, AMonsterPastTheFallenMainDoorLosesTheNight)
{
    setting().saveDay(4);
    startNight(0);
    battle().tapDoorOut();
    for (int frame = 0; frame < 60 * 60 && setting().GAME_STATUS() == kStatusBattle; ++frame) {
        stepFrames(1);
    }
    ASSERT_EQ(setting().GAME_STATUS(), kStatusBattleOver);
    EXPECT_TRUE(game().dayState().battleLost);
    EXPECT_EQ(battle().getMainDoorHp(), 0);
    EXPECT_FALSE(screen().mainDoor->isVisible());
    EXPECT_FALSE(screen().mainDoorGauge->isVisible());
    EXPECT_LE(front().getPositionY() + front().halfHeight(), 0.0f);
    EXPECT_EQ(setting().day(), 5);
    EXPECT_FALSE(screen().pauseButton->isVisible());
    EXPECT_TRUE(screen().defeatBanner->isVisible());
    EXPECT_EQ(effects(takeAudio(), "gameover").size(), 1u);
    // The step no longer runs: nobody moves on.
    const float y = front().getPositionY();
    stepSeconds(2.5f);
    EXPECT_FLOAT_EQ(front().getPositionY(), y);
    EXPECT_FALSE(screen().defeatBanner->isVisible());
    EXPECT_EQ(setting().day(), 5);
}

// Pausing stops only the battle step: nobody walks and no door timer counts, but a magic hit
// already on its way still lands.
TEST_F(BattleTest, PauseHoldsTheLaneButNotTheRunningActions)
{
    startNight(0);
    battle().tapDoorOut();
    stepFrames(10);
    tapAt(57.0f, 915.0f);  // pause
    ASSERT_TRUE(game().dayState().battlePaused);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattlePaused);
    const float y = front().getPositionY();
    const std::int32_t timer = battle().getDoorHitTimer();
    front().hitMagic(0.4f, 3, 10);
    stepSeconds(1.0f);
    EXPECT_FLOAT_EQ(front().getPositionY(), y);
    EXPECT_EQ(battle().getDoorHitTimer(), timer);
    EXPECT_FLOAT_EQ(front().getHitPoints(), 50.0f);
    tapAt(57.0f, 915.0f);  // resume
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    stepFrames(1);
    EXPECT_FLOAT_EQ(front().getPositionY(), y - front().getSpeed());
}

// A night continued from the pause starts over from its first wave, running.
TEST_F(BattleTest, ContinuingAPausedNightStartsItAgain)
{
    setting().saveTutorialFlag(false);
    setting().saveCurrentStage(1);
    setting().setGameStatus(kStatusBattlePaused);
    continueGame();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_TRUE(screen().pauseButton->isVisible());
    EXPECT_FALSE(screen().restartButton->isVisible());
    EXPECT_EQ(battle().getCurrentWave(), 0);
    EXPECT_EQ(monsters().size(), 3u);
}

TEST_F(BattleTest, TheGuidedNightLostLeadsToTutorialStepEleven)
{
    startNight(0, MainScreen::kLevelNormal, true);
    leadTutorialTo(10);
    game().screen().fingertips[0]->setVisible(true);
    battle().loseBattle();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattleOver);
    EXPECT_FALSE(screen().fingertips[0]->isVisible());
    EXPECT_FALSE(screen().fingertips[1]->isVisible());
    stepSeconds(2.3f);
    EXPECT_EQ(screen().tutorialWindow->getStep(), 10);
    stepSeconds(0.2f);
    EXPECT_EQ(screen().tutorialWindow->getStep(), 11);
}

// A stage the table cannot fight ends as won instead of reading past the table: one outside
// it at once, one of empty waves after the last wave the table can hold.
TEST_F(BattleTest, AStageWithoutWavesEndsTheNight)
{
    struct Case {
        std::int32_t stage;
        const char* logLine;
    };
    for (const Case c : {Case{50, "wave status overflow"}, Case{31, "has no terminal wave"}}) {
        SCOPED_TRACE(c.stage);
        startNight(c.stage);
        stepFrames(WaveGenerater::kWaveCount + 1);
        EXPECT_EQ(setting().GAME_STATUS(), kStatusBattleOver);
        EXPECT_TRUE(battle().isBattleCleared());
        EXPECT_TRUE(monsters().empty());
        const std::vector<std::string> log = takeLog();
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&c](const std::string& line) {
            return line.find(c.logLine) != std::string::npos;
        }));
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// Every difficulty multiplies the table's hit points; the guided night keeps them as they are.
struct HitPointCase {
    std::int32_t level;
    bool tutorial;
    float hitPoints;  // of kind 0, base 50
};

class BattleHitPointTest : public BattleTest, public ::testing::WithParamInterface<HitPointCase> {};

TEST_P(BattleHitPointTest, TheDifficultyMultipliesTheTablesHitPoints)
{
    const HitPointCase c = GetParam();
    startNight(0, c.level, c.tutorial);
    stepFrames(1);
    ASSERT_FALSE(monsters().empty());
    EXPECT_FLOAT_EQ(front().getHitPoints(), c.hitPoints);
    EXPECT_FLOAT_EQ(front().getMaxHitPoints(), c.hitPoints);
    EXPECT_FLOAT_EQ(front().getSpeed(), 0.9f);
    EXPECT_FLOAT_EQ(front().getHpGauge()->getScaleX(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, BattleHitPointTest,
                         ::testing::Values(HitPointCase{MainScreen::kLevelNormal, false, 60.0f},
                                           HitPointCase{MainScreen::kLevelHard, false, 80.0f},
                                           HitPointCase{MainScreen::kLevelChaos, false, 120.0f},
                                           HitPointCase{MainScreen::kLevelChaos, true, 50.0f}));

TEST_F(BattleTest, TheCatchAllTapClosesTheBattlesPopUps)
{
    startNight(0);
    stepFrames(1);
    tapAt(kEmptySpot.x, kEmptySpot.y);
    EXPECT_TRUE(effects(takeAudio(), "tap_2").empty()) << "nothing was open";

    game().screen().chipItems[3]->setVisible(true);
    game().screen().trapPositions[0]->setVisible(true);
    game().screen().assistPoints[9]->setVisible(true);
    game().screen().battleCustomBoard->setVisible(true);
    tapAt(kEmptySpot.x, kEmptySpot.y);
    EXPECT_EQ(effects(takeAudio(), "tap_2").size(), 1u);
    EXPECT_FALSE(screen().chipItems[3]->isVisible());
    EXPECT_FALSE(screen().trapPositions[0]->isVisible());
    EXPECT_FALSE(screen().assistPoints[9]->isVisible());
    EXPECT_FALSE(screen().battleCustomBoard->isVisible());
}

// Rooms whose party can fight blink at battle start; when the outer door goes, a plate stays
// up for every lodged party that is still in and not led by a traveller or a merchant.
TEST_F(BattleTest, DoorPlatesMarkTheRoomsThatCanFight)
{
    struct Case {
        int room;
        std::int32_t leader;
        std::int32_t backRow;  // member slot 2
        bool fights;
        bool shownOnceInside;
    };
    constexpr Case kCases[] = {
        {0, 0, Setting::kEmptyMember, true, true},
        {1, 17, Setting::kEmptyMember, false, true},
        {2, 18, Setting::kEmptyMember, false, false},
        {3, 19, 9, true, false},
        {4, 20, 9, true, true},
        {5, 19, Setting::kEmptyMember, false, false},
    };
    for (const Case& c : kCases) {
        setting().formationParty(c.room);
        setting().savePartyMember(c.room, 0, c.leader);
        setting().savePartyMember(c.room, 2, c.backRow);
        setting().saveRoomReserve(c.room, c.room);
    }
    startNight(0);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(battle().checkBattleUnit(c.room), c.fights);
        EXPECT_EQ(screen().doorPlates[c.room]->numberOfRunningActions() > 0, c.fights);
    }
    EXPECT_FALSE(battle().checkBattleUnit(6)) << "no party lodges in room 6";
    battle().tapDoorOut();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(screen().doorPlates[c.room]->numberOfRunningActions(), 0u);
        EXPECT_EQ(screen().doorPlates[c.room]->isVisible(), c.shownOnceInside);
    }
    EXPECT_FALSE(screen().doorPlates[6]->isVisible());
}

// The outer door broken by the queue's blows, not opened: in the step it falls every plate
// stops blinking, and one stays up exactly for a room whose party is in, not out, and is not
// led by a traveller or a merchant.
TEST_F(BattleTest, TheOuterDoorBrokenLeavesPlatesOnTheRoomsWhosePartyIsIn)
{
    struct Case {
        int room;
        std::int32_t leader;
        std::int32_t backRow;  // member slot 2
        bool sentOut;
        bool plate;
    };
    constexpr Case kCases[] = {
        {0, 2, Setting::kEmptyMember, false, true},
        {1, 2, 9, true, false},
        {2, 17, Setting::kEmptyMember, false, true},  // cannot fight, and still has its plate
        {4, 18, 9, false, false},
        {5, 19, 9, false, false},
        {7, Setting::kEmptyMember, 9, false, true},
    };
    for (const Case& c : kCases) {
        setting().formationParty(c.room);
        setting().savePartyMember(c.room, 0, c.leader);
        setting().savePartyMember(c.room, 2, c.backRow);
        setting().savePartySatisfaction(c.room, 99);
        setting().saveRoomReserve(c.room, c.room);
    }
    setting().saveGold(100);
    startNight(1);
    stepFrames(1);
    for (const Case& c : kCases) {
        if (c.sentOut) {
            battle().guestFighters().tapDoor(c.room);
            tapAt(c.room < 4 ? 40.0f : 600.0f,
                  600.0f - 160.0f * static_cast<float>(c.room % 4) + kStageY);
            ASSERT_TRUE(battle().guestFighters().isSortied(c.room));
        }
    }
    walkToTheOuterDoor();
    while (battle().getOutDoorHp() > 0) {
        ASSERT_FALSE(battle().isOutDoorBroken());
        for (const Case& c : kCases) {
            if (!c.sentOut && battle().checkBattleUnit(c.room)) {
                ASSERT_GT(screen().doorPlates[c.room]->numberOfRunningActions(), 0u) << c.room;
            }
        }
        stepFrames(1);
    }
    EXPECT_TRUE(battle().isOutDoorBroken());
    EXPECT_TRUE(screen().nightSkies[1]->isVisible()) << "broken, not opened";
    EXPECT_FALSE(screen().outerDoor->isVisible());
    EXPECT_FALSE(screen().outerDoorGauge->isVisible());
    EXPECT_FALSE(screen().outerDoorGaugeFrame->isVisible());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.room);
        EXPECT_EQ(screen().doorPlates[c.room]->numberOfRunningActions(), 0u);
        EXPECT_EQ(screen().doorPlates[c.room]->isVisible(), c.plate);
    }
    for (const int room : {3, 6}) {
        EXPECT_FALSE(screen().doorPlates[room]->isVisible()) << "room " << room << " is empty";
    }
}

// Lodged parties wait outside their rooms, nearest the door first, skipping empty members;
// a fighting party's chip shows its room's grade.
TEST_F(BattleTest, GuestsWaitOutsideTheirRooms)
{
    setting().formationParty(3);
    setting().savePartyMember(3, 0, 2);
    setting().savePartyMemberLevel(3, 0, 4);
    setting().savePartyMember(3, 1, Setting::kEmptyMember);
    setting().savePartyMember(3, 2, 9);
    setting().saveRoomReserve(6, 3);
    startNight(0);
    const auto& guests = screen().battleCustomers;
    const BattleCharacter& leader = *guests[4 * 6 + 0];
    const BattleCharacter& empty = *guests[4 * 6 + 1];
    const BattleCharacter& mage = *guests[4 * 6 + 2];
    EXPECT_EQ(leader.getKind(), 2);
    EXPECT_EQ(leader.getLevel(), 4);
    EXPECT_EQ(leader.getPartySlot(), 3);
    EXPECT_TRUE(leader.isVisible());
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(mage.getMemberSlot(), 2);
    // Room 6 is on the right, floor 2: y = 280, facing left from x = 680 outwards.
    EXPECT_FLOAT_EQ(leader.getPositionX(), 680.0f);
    EXPECT_FLOAT_EQ(mage.getPositionX(), 760.0f);
    EXPECT_FLOAT_EQ(mage.getPositionY(), 280.0f);
    EXPECT_FALSE(leader.isFacingRight());
    EXPECT_FALSE(leader.isInBattle());
    const auto* chip = dynamic_cast<engine::MenuItemSprite*>(screen().chipItems[6].get());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(pictureOf(chip->getNormalImage()),
              "c_" + std::to_string(setting().getRoomGrade(6) + 1) + ".png");
}

}  // namespace
