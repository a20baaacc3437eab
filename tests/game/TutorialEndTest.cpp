// The end of the guided first day: the tap at step 11 hands the campaign over, the morning
// after a lost night leads through the game-over picture to the story that ends the tutorial,
// and a won night ends it as surely, without the defeat's picture and without a reward.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/core/TextureCache.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/RewardWindow.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/story/TutorialWindow.h"

namespace {

using gametest::GameFixture;

constexpr int kTutorialRoom = 2;
constexpr int kSofaSlot = 1;
constexpr std::int32_t kGoldAtNightfall = 410;
constexpr std::int32_t kTutorialGold = 500;
// The defeat's pause before step 11, its blink, and a frame more.
constexpr float kStepElevenAfter = 2.7f;
// After a win: the banner's 2 s wait and its 2.4 s, the blink, and a frame more.
constexpr float kWonStepElevenAfter = 4.7f;
// The curtain's fade in and hold before the battle is cleared away.
constexpr float kCurtainDown = 0.7f;
// The sleep behind the curtain before the morning comes up.
constexpr float kSleep = 3.0f;

class TutorialEndTest : public GameFixture {
protected:
    // The guided night after its party went out, as step 10 leaves it.
    void startGuidedNight()
    {
        setting().saveTutorialFlag(true);
        setting().saveCurrentStage(0);
        setting().saveDay(0);
        setting().saveSelectedGameModeFlag(true);
        setting().saveInteriorGrade(kTutorialRoom, kSofaSlot, 1);
        setting().saveGold(kGoldAtNightfall);
        startGame();
        game().stopAllActions();
        game().screen().titlePicture->setVisible(false);
        leadTutorialTo(9);
        game().battle().startBattleFase();
        leadTutorialTo(10);
        // The chip's cost, paid after the gold was put aside.
        setting().saveGold(kGoldAtNightfall - 2);
        forgetRecords();
    }

    // Every monster falls as it comes, until the night is won.
    void winTheNight()
    {
        Battle& battle = game().battle();
        for (int frame = 0; frame < 60 * 120 && !battle.isBattleCleared(); ++frame) {
            for (const auto& monster : battle.getMonsters()) {
                monster->setHitPoints(0.0f);
            }
            stepFrames(1);
        }
        ASSERT_TRUE(battle.isBattleCleared());
    }

    TutorialWindow& window() { return *game().screen().tutorialWindow; }

    void tapTheLastInstruction()
    {
        ASSERT_EQ(window().getStep(), 11);
        ASSERT_TRUE(window().getTapLayer()->isVisible());
        tapAt(kTutorialLayerSpot.x, kTutorialLayerSpot.y);
    }
};

TEST_F(TutorialEndTest, TheLostNightsMorningEndsTheTutorialAndTellsChapterOne)
{
    startGuidedNight();
    game().battle().loseBattle();
    stepSeconds(kStepElevenAfter);
    tapTheLastInstruction();

    // The hand-over is saved at once; the night's gold comes back.
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().getTapLayer()->isVisible());
    EXPECT_EQ(setting().day(), 1);
    EXPECT_EQ(setting().currentStage(), 1);
    EXPECT_EQ(setting().loadInteriorGrade(kTutorialRoom, kSofaSlot), 0);
    EXPECT_EQ(setting().gold(), kGoldAtNightfall);

    // Behind the curtain the battle is cleared (the guided day's gold) and the morning begins.
    stepSeconds(kCurtainDown);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    EXPECT_EQ(setting().gold(), kTutorialGold);
    EXPECT_TRUE(setting().isTutorial());

    // The game-over picture comes, and closing it starts the story that ends the tutorial.
    stepSeconds(6.0f);
    ASSERT_TRUE(game().screen().gameOverWindow->isVisible());
    tapAt(320.0f, 568.0f);
    stepSeconds(2.0f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_FALSE(setting().isTutorial());
    EXPECT_EQ(setting().spokenStory(), 1);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(setting().loadRoomReserve(room), Setting::kNoParty) << room;
        EXPECT_EQ(setting().loadRoomPriceIndex(room), Setting::kDefaultPriceIndex) << room;
    }
}

TEST_F(TutorialEndTest, AWonGuidedNightPaysNothingAndEndsTheTutorialAsSurely)
{
    startGuidedNight();
    winTheNight();
    const std::int32_t goldAtTheWin = setting().gold();
    stepSeconds(kWonStepElevenAfter);
    EXPECT_EQ(setting().currentStage(), 0) << "a reward moved the chapter on";
    EXPECT_EQ(setting().gold(), goldAtTheWin) << "the guided night paid a reward";
    EXPECT_FALSE(game().screen().rewardWindow->isVisible());
    EXPECT_EQ(window().getPicture()->getTexture(),
              engine::TextureCache::sharedInstance().addImage("tutorial_11_won.png"));
    tapTheLastInstruction();

    // The morning as after a loss, but no game-over picture: the story follows by itself when
    // the picture would have come (4.6 s into the morning), behind the curtain, and ends the
    // tutorial.
    stepSeconds(kCurtainDown);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
    stepSeconds(4.6f + 0.8f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_FALSE(setting().isTutorial());
    EXPECT_EQ(setting().currentStage(), 1);
    EXPECT_EQ(setting().day(), 1);
    EXPECT_EQ(setting().gold(), kTutorialGold);
    stepSeconds(6.0f);
    EXPECT_FALSE(game().screen().gameOverWindow->isVisible());
}

// At step 11 the layer covers the whole screen at its priority: the one tap that ends the day
// reaches nothing behind it, and the layer is gone for the next.
TEST_F(TutorialEndTest, TheLastStepsLayerTakesItsOneTapOverEverything)
{
    startGuidedNight();
    game().battle().loseBattle();
    stepSeconds(kStepElevenAfter);
    int behind = 0;
    addProbe(-129, behind);
    tapAt(620.0f, 1120.0f);
    EXPECT_EQ(behind, 0);
    EXPECT_FALSE(window().getTapLayer()->isVisible());
    EXPECT_EQ(setting().currentStage(), 1);
    tapAt(620.0f, 1120.0f);
    EXPECT_EQ(behind, 1);
}

// The tap layer leads on only at steps 1 and 11; at the steps between it is hidden and a tap
// there reaches nothing of the tutorial.
TEST_F(TutorialEndTest, TheTapLayerDoesNothingBetweenTheFirstAndLastSteps)
{
    startGame();
    game().stopAllActions();
    for (int step : {2, 3, 4, 12, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(step);
        leadTutorialTo(step);
        EXPECT_FALSE(window().getTapLayer()->isVisible());
        window().tapEntire();
        EXPECT_EQ(window().getStep(), step);
        EXPECT_EQ(setting().currentStage(), 0);
    }
}

// Won or lost, the guided night ends as the rules end the lost one: its banner is gone when the
// last step opens; 0.6 s after the tap the curtain is down, the battle cleared, the morning
// begun and the sleep heard; 3 s later the curtain lifts over 1.2 s, and then the morning's
// music starts, the large advertisement goes and the icon comes. The story that ends the
// tutorial follows the morning (after a loss through the game-over picture) and the lodged
// party is gone.
TEST_F(TutorialEndTest, BothEndsOfTheGuidedNightSleepAndWakeToTheMorningsMusic)
{
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "won" : "lost");
        setting().saveSpokenStory(0);
        setting().formationParty(0);
        setting().savePartyMember(0, 0, 2);
        setting().saveRoomReserve(kTutorialRoom, 0);
        startGuidedNight();
        if (won) {
            winTheNight();
        } else {
            game().battle().loseBattle();
        }
        stepSeconds(won ? kWonStepElevenAfter : kStepElevenAfter);
        const MainScreen& screen = game().screen();
        EXPECT_FALSE(screen.stageClearBanner->isVisible()) << "a banner covers the last step";
        EXPECT_FALSE(screen.defeatBanner->isVisible()) << "a banner covers the last step";
        forgetRecords();
        tapTheLastInstruction();
        const auto lifted = [&screen] {
            return !screen.fadeCurtain->isVisible() || screen.fadeCurtain->getOpacity() == 0;
        };

        stepSeconds(0.65f);
        EXPECT_FALSE(lifted());
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect sleep.mp3"});
        EXPECT_TRUE(takeHostCalls().empty());
        EXPECT_FALSE(screen.stageClearBanner->isVisible());
        EXPECT_FALSE(screen.defeatBanner->isVisible());
        EXPECT_TRUE(game().battle().getMonsters().empty());

        stepSeconds(kSleep - 0.1f);
        EXPECT_FALSE(lifted()) << "the curtain lifted before the sleep was over";
        EXPECT_TRUE(takeAudio().empty());
        stepSeconds(1.25f);
        EXPECT_TRUE(lifted());
        EXPECT_EQ(linesStartingWith(takeAudio(), "playBackgroundMusic"),
                  std::vector<std::string>{"playBackgroundMusic bgm_1.mp3 loop"});
        EXPECT_EQ(takeHostCalls(), (std::vector<std::string>{"hideLargeAd()", "showIconAd()"}));
        // The morning: the guided party's figures are back outside their room, off the screen.
        EXPECT_FALSE(screen.stageClearBanner->isVisible());
        EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            EXPECT_LE(screen.battleCustomers[4 * kTutorialRoom + m]->getPositionX(), -40.0f) << m;
        }

        // 4.6 s into the morning the game-over picture comes after a loss, and its close leads
        // to the story; after a win the story comes by itself then. Either lifts its curtain.
        stepSeconds(0.5f);
        EXPECT_EQ(screen.gameOverWindow->isVisible(), !won);
        if (!won) {
            tapAt(320.0f, 568.0f);
        }
        stepSeconds(0.75f);
        EXPECT_FALSE(lifted()) << "the curtain falls before the story";
        stepSeconds(0.9f);
        EXPECT_TRUE(lifted());
        EXPECT_FALSE(screen.gameOverWindow->isVisible());
        EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
        EXPECT_FALSE(setting().isTutorial());
        EXPECT_EQ(setting().loadRoomReserve(kTutorialRoom), Setting::kNoParty);
        EXPECT_FALSE(setting().loadParty(0));
        EXPECT_EQ(setting().loadPartyMember(0, 0), Setting::kEmptyMember);
        EXPECT_TRUE(linesStartingWith(takeAudio(), "playBackgroundMusic").empty())
            << "the story changed the morning's music";
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

}  // namespace
