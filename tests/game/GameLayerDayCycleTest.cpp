// The main layer's frame dispatch, its screen right after creation, pausing the battle, and
// the open and close buttons with their status and tutorial gates.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/scene/Node.h"
#include "game/daycycle/GameLayer.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/ui/DayWindow.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::GameFixture;
using Step = GameLayer::FrameStep;

// The open and close buttons stand over the outer door, on the stage at (0, 88).
constexpr float kDoorSignX = 320.0f;
// Taps land in screen coordinates while the signs are placed at 828 on the stage, so the stage's
// own height is added: 828 + 88 = 916. The sum holds only while the stage rests at (0, 88).
constexpr float kDoorSignY = 828.0f + 88.0f;
// The pause and restart buttons share this spot, so one pair of coordinates serves for both and
// whichever button is visible takes the tap.
constexpr float kPauseX = 57.0f;
constexpr float kPauseY = 915.0f;

// Walks 15 statuses through the four pairs of flags, 60 cases in all. The reception and the ending
// scroll run whatever the flags say; the battle runs in just one of its four pairs, neither paused
// nor idle.
TEST(GameLayerFrameDispatch, EachStatusRunsAtMostItsOwnStep)
{
    for (std::int32_t status = 0; status <= 14; ++status) {
        for (bool paused : {false, true}) {
            for (bool idle : {false, true}) {
                Step expected = Step::kNone;
                if (status == kStatusEndingScroll) {
                    expected = Step::kEndingScroll;
                } else if (status == kStatusReception) {
                    expected = Step::kReception;
                } else if (status == kStatusBattle && !paused && !idle) {
                    expected = Step::kBattle;
                }
                EXPECT_EQ(GameLayer::frameStepFor(status, paused, idle), expected)
                    << "status " << status << " paused " << paused << " idle " << idle;
            }
        }
    }
}

class GameLayerDayCycleTest : public GameFixture {
protected:
    // A game under way in this status, the tutorial done, continued from the title.
    void continueInStatus(std::int32_t status)
    {
        // Has to be cleared before continuing: with the flag on, continuing starts the guided day
        // over from its story and the status saved on the next line would not be followed.
        setting().saveTutorialFlag(false);
        setting().setGameStatus(status);
        continueGame();
    }

    // The first day's story opens in the living quarters and shows the tutorial window there;
    // the guided day's main door then hides it and goes up to the inn, whose buttons these
    // tests tap.
    void walkBackToTheInn()
    {
        // Gives the continued phase time to start and show its window, so that what is hidden and
        // stopped below is already there.
        stepSeconds(1.0f);
        game().screen().tutorialWindow->setVisible(false);
        // Stopped before the stage is placed, since an action still running could carry it off
        // again and taps worked out for a height of 88 would miss the signs.
        game().screen().stage->stopAllActions();
        game().screen().stage->setPosition(0.0f, 88.0f);
    }
};

// A saved battle status is not enough to run battle frames. The layer is created with battleIdle
// set, and it takes startBattleFase to clear it, which changes the answer of frameStepFor from
// kNone to kBattle.
TEST_F(GameLayerDayCycleTest, NoBattleStepBeforeTheFirstBattleOfTheProcess)
{
    setting().setGameStatus(kStatusBattle);
    startGame();
    EXPECT_TRUE(game().dayState().battleIdle);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_EQ(GameLayer::frameStepFor(setting().GAME_STATUS(), game().dayState().battlePaused,
                                      game().dayState().battleIdle),
              Step::kNone);
    game().battle().startBattleFase();
    EXPECT_FALSE(game().dayState().battleIdle);
    EXPECT_EQ(GameLayer::frameStepFor(setting().GAME_STATUS(), game().dayState().battlePaused,
                                      game().dayState().battleIdle),
              Step::kBattle);
}

// The gold is saved before the start so that battleGold has a known 1234 to take over, and
// battleLost is raised by hand so that the check below proves a reset and not just an untouched
// default.
TEST_F(GameLayerDayCycleTest, BattleStartClearsTheFlagsAndHoldsTheGoldAside)
{
    setting().saveGold(1234);
    startGame();
    game().dayState().battleLost = true;
    game().battle().startBattleFase();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battleLost);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_EQ(game().dayState().battleGold, 1234);
    EXPECT_TRUE(game().screen().pauseButton->isVisible());
    // The restart button and the day window are visible right after creation, so these two checks
    // for hidden nodes depend on startBattleFase hiding them.
    EXPECT_FALSE(game().screen().restartButton->isVisible());
    EXPECT_TRUE(game().screen().waveWindow->isVisible());
    EXPECT_FALSE(game().screen().dayWindow->isVisible());
}

TEST_F(GameLayerDayCycleTest, ScreenAfterCreation)
{
    startGame();
    GameLayer& layer = game();
    EXPECT_EQ(layer.dayState().fighterPoolSize, 8);
    EXPECT_FALSE(layer.dayState().battleLost);

    struct Placed {
        const char* name;
        engine::Node* node;
        // Null for the four buttons, which sit in menus of their own. Their parent and z are then
        // not compared, and the z of 0 in their rows is only a filler.
        engine::Node* parent;
        float x, y;
        int z;
        bool visible;
    };
    // Positions are relative to each node's parent. The door signs therefore read 828 here, though
    // the tests tap them at 916, and the open and close signs share one place, as do pause and
    // restart.
    const Placed placed[] = {
        {"gold window", layer.screen().goldWindow.get(), &layer, 440, 888, 4, true},
        {"day window", layer.screen().dayWindow.get(), &layer, 20, 888, 4, true},
        {"wave window", layer.screen().waveWindow.get(), &layer, 120, 888, 4, true},
        {"exchange window", layer.screen().exchangeWindow.get(), &layer, 320, 560, 44, false},
        {"fade curtain", layer.screen().fadeCurtain.get(), &layer, 0, 0, 31, false},
        {"title", layer.screen().titlePicture.get(), &layer, 0, 0, 64, true},
        {"stage", layer.screen().stage.get(), &layer, 0, 88, 0, true},
        {"pause button", layer.screen().pauseButton.get(), nullptr, 57, 915, 0, true},
        {"restart button", layer.screen().restartButton.get(), nullptr, 57, 915, 0, true},
        {"open button", layer.screen().openButton.get(), nullptr, 320, 828, 0, false},
        {"close button", layer.screen().closeButton.get(), nullptr, 320, 828, 0, false},
    };
    for (const Placed& p : placed) {
        SCOPED_TRACE(p.name);
        // Ends the test at a missing node, because the lines below dereference the pointer.
        ASSERT_NE(p.node, nullptr);
        EXPECT_EQ(p.node->getPosition(), engine::Vec2(p.x, p.y));
        EXPECT_EQ(p.node->isVisible(), p.visible);
        if (p.parent != nullptr) {
            EXPECT_EQ(p.node->getParent(), p.parent);
            EXPECT_EQ(p.node->getZOrder(), p.z);
        }
    }
    EXPECT_EQ(layer.screen().fadeCurtain->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(layer.screen().fadeCurtain->getScale(), 20.0f);
    EXPECT_EQ(layer.screen().titlePicture->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    // The door signs' menus sit on the stage, so they scroll with the inn.
    EXPECT_EQ(layer.screen().openButton->getParent()->getParent(), layer.screen().stage.get());
    EXPECT_EQ(layer.screen().closeButton->getParent()->getParent(), layer.screen().stage.get());
    EXPECT_EQ(Stage::sharedInstance(), layer.screen().stage.get());
    EXPECT_EQ(GameLayer::sharedInstance(), &layer);
}

// Both taps go to the same point. The first hides the pause button and shows the restart button,
// which then receives the second. Taking the audio also empties the record, so the second list
// holds only what the resume played.
TEST_F(GameLayerDayCycleTest, PauseAndResumeThroughTheButton)
{
    continueInStatus(kStatusBattle);
    ASSERT_FALSE(game().dayState().battleIdle) << "continue goes back into the night's battle";

    tapAt(kPauseX, kPauseY);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattlePaused);
    EXPECT_TRUE(game().dayState().battlePaused);
    EXPECT_FALSE(game().screen().pauseButton->isVisible());
    EXPECT_TRUE(game().screen().restartButton->isVisible());
    EXPECT_EQ(takeAudio(),
              (std::vector<std::string>{"pauseBackgroundMusic", "playEffect tap_1.wav"}));
    // The flags are passed by hand here: paused, not idle. The paused status differs from the
    // battle status, so no battle step would run even with the flag down.
    EXPECT_EQ(GameLayer::frameStepFor(setting().GAME_STATUS(), true, false), Step::kNone);

    tapAt(kPauseX, kPauseY);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battlePaused);
    EXPECT_TRUE(game().screen().pauseButton->isVisible());
    EXPECT_FALSE(game().screen().restartButton->isVisible());
    EXPECT_EQ(takeAudio(),
              (std::vector<std::string>{"resumeBackgroundMusic", "playEffect tap_1.wav"}));
}

TEST_F(GameLayerDayCycleTest, DayPhasesHideBothPauseButtons)
{
    startGame();
    // Each entry looks up its phase through game() when it is called, so the list can be built
    // before any phase has run.
    const std::function<void()> dayPhases[] = {
        [this] { game().preparation().startPrepareFase(); },
        [this] { game().reception().startReceptionFase(); },
        [this] { game().breakfast().startBreakfastFase(); },
        [this] { game().departure().startDepartureFase(); },
        [this] { game().departure().startPartyFormationFase(); },
        [this] { game().story().startStoryFase(); }};
    // With nobody lodged the departure hands straight over to the preparation (6), and the
    // party formation with nobody to join to the story (2).
    const std::int32_t savedStatus[] = {6, 7, 1, 6, 2, 2};
    // Both arrays are read with the same index: a new phase needs its status at the same place and
    // a higher bound than 6.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("phase " + std::to_string(i));
        // Starting a battle in every round brings the pause button and the wave window back, so
        // each phase has to hide them itself instead of profiting from the one before.
        game().battle().startBattleFase();
        dayPhases[i]();
        EXPECT_EQ(setting().GAME_STATUS(), savedStatus[i]);
        EXPECT_FALSE(game().screen().pauseButton->isVisible());
        EXPECT_FALSE(game().screen().restartButton->isVisible());
        EXPECT_FALSE(game().screen().waveWindow->isVisible());
    }
}

TEST_F(GameLayerDayCycleTest, PreparationRefreshesTheDayCounterAndShowsTheOpenButton)
{
    setting().saveDay(42);
    startGame();
    game().preparation().startPrepareFase();
    EXPECT_EQ(shownDigits(*game().screen().dayWindow->getDisplay()), "42");
    EXPECT_TRUE(game().screen().dayWindow->isVisible());
    // The open button is hidden after creation, so it is the preparation that brings it up.
    EXPECT_TRUE(game().screen().openButton->isVisible());
}

// Pins the changeover between 0.5 and 0.7 seconds after the tap: the curtain is already visible at
// 0.5 with the status still at preparation, and at 0.7 the reception has begun. No background
// music is started up to 1.2 seconds.
TEST_F(GameLayerDayCycleTest, OpenButtonOpensTheInnAfterTheCurtain)
{
    continueInStatus(kStatusPrepare);
    ASSERT_EQ(setting().GAME_STATUS(), kStatusPrepare);

    tapAt(kDoorSignX, kDoorSignY);
    EXPECT_FALSE(game().screen().openButton->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect door_open.wav"});
    stepSeconds(0.5f);
    EXPECT_TRUE(game().screen().fadeCurtain->isVisible());
    EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
    stepSeconds(0.2f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusReception);
    stepSeconds(0.5f);
    EXPECT_TRUE(linesStartingWith(takeAudio(), "playBackgroundMusic").empty());
}

TEST_F(GameLayerDayCycleTest, OpenButtonIgnoredOutsideThePreparation)
{
    // With the tutorial off, its step gate cannot be what refuses the tap, which leaves the status
    // as the reason.
    setting().saveTutorialFlag(false);
    startGame();
    // Puts the open button on show; otherwise the check that a refused tap leaves it visible could
    // not hold.
    game().preparation().startPrepareFase();
    for (std::int32_t status : {1, 2, 5, 7, 9, 11}) {
        SCOPED_TRACE("status " + std::to_string(status));
        setting().setGameStatus(status);
        forgetRecords();
        // Calls the button's handler directly, so the refusal is tested in the handler and does
        // not depend on a tap reaching the button.
        game().tapOpenYes();
        // Longer than the 0.7 seconds within which an accepted tap opens the inn, so a delayed
        // change of status would be noticed too.
        stepSeconds(1.0f);
        EXPECT_TRUE(game().screen().openButton->isVisible());
        EXPECT_TRUE(takeAudio().empty());
        EXPECT_EQ(setting().GAME_STATUS(), status);
    }
}

struct GateCase {
    int tutorialStep;
    // Whether the tap takes effect at this step; for the close button that means the night begins.
    bool opens;
};

TEST_F(GameLayerDayCycleTest, OpenButtonWaitsForTutorialStepSix)
{
    // The accepted step comes last because it moves the game on to the reception and the tutorial
    // to step 7. The refused steps leave both where they were.
    const GateCase cases[] = {{1, false}, {5, false}, {7, false}, {12, false}, {6, true}};
    ASSERT_TRUE(setting().isTutorial());
    continueGame();
    walkBackToTheInn();
    for (const GateCase& c : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(c.tutorialStep));
        // As the tutorial's main door starts it.
        game().preparation().startPrepareFase();
        // Step 1 is where the guided day already stands after continuing, so there is nothing to
        // lead to.
        if (c.tutorialStep > 1) {
            leadTutorialTo(c.tutorialStep);
        }
        forgetRecords();
        tapAt(kDoorSignX, kDoorSignY);
        stepSeconds(0.7f);
        EXPECT_EQ(setting().GAME_STATUS(), c.opens ? kStatusReception : kStatusPrepare);
        EXPECT_EQ(game().screen().openButton->isVisible(), !c.opens);
        // An accepted tap also advances the tutorial, from 6 to 7; a refused one leaves the step
        // alone, for example 5 stays 5.
        EXPECT_EQ(game().tutorialGuide().getTutorialStep(), c.opens ? 7 : c.tutorialStep);
        EXPECT_EQ(takeAudio().empty(), !c.opens);
        if (c.opens) {
            EXPECT_FALSE(game().screen().fingertips.at(0)->isVisible())
                << "the hand leaves the button";
        }
    }
}

TEST_F(GameLayerDayCycleTest, CloseButtonStartsTheNightAndItsMusic)
{
    setting().saveGold(777);
    continueInStatus(kStatusPrepare);
    // As the evening leaves it: the open button went with the opening, the close button shows.
    setting().setGameStatus(kStatusClosingTime);
    // Both signs stand at the same point, so the open button left by the preparation is hidden to
    // let the tap reach the close button.
    game().screen().openButton->setVisible(false);
    game().screen().closeButton->setVisible(true);

    tapAt(kDoorSignX, kDoorSignY);
    EXPECT_FALSE(game().screen().closeButton->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect door_open.wav"});
    stepSeconds(0.5f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusClosingTime);
    stepSeconds(0.2f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    EXPECT_FALSE(game().dayState().battleIdle);
    EXPECT_EQ(game().dayState().battleGold, 777);
    // The music follows later than the status: the battle has begun by 0.7 seconds after the tap,
    // nothing plays by 0.9, and bgm_2 is there by 1.1.
    stepSeconds(0.2f);
    EXPECT_TRUE(linesStartingWith(takeAudio(), "playBackgroundMusic").empty());
    stepSeconds(0.2f);
    EXPECT_EQ(linesStartingWith(takeAudio(), "playBackgroundMusic"),
              std::vector<std::string>{"playBackgroundMusic bgm_2.mp3 loop"});
}

TEST_F(GameLayerDayCycleTest, CloseButtonIgnoredOutsideClosingTime)
{
    setting().saveTutorialFlag(false);
    startGame();
    for (std::int32_t status : {6, 7, 8, 10, 11}) {
        SCOPED_TRACE("status " + std::to_string(status));
        setting().setGameStatus(status);
        forgetRecords();
        game().tapCloseYes();
        // Runs past the 1.1 seconds by which an accepted closing has started its music, so the
        // empty audio record rules out the late track as well as the door sound.
        stepSeconds(1.2f);
        EXPECT_TRUE(takeAudio().empty());
        EXPECT_EQ(setting().GAME_STATUS(), status);
        // Holds for status 11 too: writing the battle status does not start a battle.
        EXPECT_TRUE(game().dayState().battleIdle);
    }
}

TEST_F(GameLayerDayCycleTest, CloseButtonWaitsForTutorialStepEight)
{
    // Step 8 is last because it starts the battle and moves the tutorial to 9. Step 9 before it
    // shows that the gate wants exactly 8, not 8 or later.
    const GateCase cases[] = {{6, false}, {7, false}, {9, false}, {8, true}};
    ASSERT_TRUE(setting().isTutorial());
    continueGame();
    walkBackToTheInn();
    for (const GateCase& c : cases) {
        SCOPED_TRACE("tutorial step " + std::to_string(c.tutorialStep));
        // Status and button are set afresh in each round, so every case starts from closing time
        // with the sign on show.
        setting().setGameStatus(kStatusClosingTime);
        game().screen().closeButton->setVisible(true);
        leadTutorialTo(c.tutorialStep);
        tapAt(kDoorSignX, kDoorSignY);
        stepSeconds(0.7f);
        EXPECT_EQ(setting().GAME_STATUS(), c.opens ? kStatusBattle : kStatusClosingTime);
        EXPECT_EQ(game().screen().closeButton->isVisible(), !c.opens);
        EXPECT_EQ(game().tutorialGuide().getTutorialStep(), c.opens ? 9 : c.tutorialStep);
    }
}

}  // namespace
