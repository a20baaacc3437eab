// The preparation phase: what its start shows and tells the rooms, the main door by status, the
// way out of a room view, and levelling up the six defences through their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareFixture.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::kMainDoorInLiving;
using gametest::kMainDoorOnInn;
using gametest::PrepareFixture;

// The defence buttons along the bottom of the inn picture.
constexpr float kToolY = 40.0f;

// Drives the running game by taps and reads the results from the saved settings, the screen's
// nodes and the recorded sounds and host calls. What a test saves before continueIntoPreparation
// is what the start of the phase sees; what it saves afterwards changes the rules under a phase
// already on screen.
class PreparePhaseTest : public PrepareFixture {
protected:
    // Finds the door from where the stage stands right now: y is 88 + 40 = 128 over the inn and
    // 808 + 40 = 848 over the living quarters. Reading the position at each call also hits the
    // door while the stage is still scrolling, which the fixed points in PrepareFixture.h cannot
    // do.
    engine::Vec2 mainDoor()
    {
        return engine::Vec2(320.0f, game().screen().stage->getPositionY() + 40.0f);
    }
    std::int32_t toolLevel(int kind) { return setting().loadBattleToolsLevel(kind); }
    std::string goldShown() { return shownDigits(*game().screen().goldWindow->getDisplay()); }
};

TEST_F(PreparePhaseTest, StartTellsEachRoomWhichBedsWereSleptIn)
{
    // Party 5 slept in room 3 with members in slots 0 and 2; the other rooms stood empty.
    setting().formationParty(5);
    // Slot m belongs to bed m: members 3 and 7 leave beds 0 and 2 unmade, and the two empty slots
    // must leave their beds made.
    const std::int32_t members[] = {3, Setting::kEmptyMember, 7, Setting::kEmptyMember};
    for (int m = 0; m < 4; ++m) {
        setting().savePartyMember(5, m, members[m]);
    }
    setting().saveRoomReserve(2, 5);
    GameLayer& layer = continueIntoPreparation(0);

    EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        EXPECT_EQ(layer.preparation().isRoomOccupied(room), room == 2);
        for (int bed = 0; bed < Room::kBedCount; ++bed) {
            EXPECT_EQ(layer.screen().rooms.at(room)->isBedUnmade(bed),
                      room == 2 && (bed == 0 || bed == 2))
                << "bed " << bed;
        }
    }
}

TEST_F(PreparePhaseTest, StartRecordsNoClearTimeAndShowsTheDay)
{
    // The steps of continueIntoPreparation are written out here because that helper drops the
    // records of the start, and those records are what this test checks.
    setting().saveTutorialFlag(false);
    setting().saveFirstPlayFlag(false);
    setting().saveSelectedGameModeFlag(true);
    setting().setGameStatus(kStatusPrepare);
    startGame();
    tap(kContinue);
    stepSeconds(kResumeFade);

    // With no clear time saved, each of the three modes reports 999. The vectors are compared
    // whole, so the order counts and an extra host call fails the test too.
    const std::vector<std::string> records = {
        "recordClearTime(999)", "recordClearTimeHardMode(999)", "recordClearTimeChaosMode(999)"};
    EXPECT_EQ(takeHostCalls(), records);
    const std::vector<std::string> audio = takeAudio();
    EXPECT_EQ(linesStartingWith(audio, "playEffect"),
              (std::vector<std::string>{"playEffect tap_1.wav", "playEffect door_open.wav"}));
    GameLayer& layer = game();
    EXPECT_TRUE(layer.screen().openButton->isVisible());
    EXPECT_TRUE(layer.screen().goldWindow->isVisible());
    EXPECT_TRUE(layer.screen().dayWindow->isVisible());
    EXPECT_FALSE(layer.screen().waveWindow->isVisible());
    EXPECT_FALSE(layer.screen().pauseButton->isVisible());
    EXPECT_FALSE(layer.screen().restartButton->isVisible());
    EXPECT_FALSE(layer.screen().kettleSteam->isVisible());
    EXPECT_EQ(dialogShows(), "");
    EXPECT_FALSE(layer.dayState().livingViewOpen);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 88.0f));
}

TEST_F(PreparePhaseTest, MainDoorGoesDownToTheLivingQuartersAndBack)
{
    GameLayer& layer = continueIntoPreparation(0);

    tap(kMainDoorOnInn);
    EXPECT_TRUE(layer.dayState().livingViewOpen);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect door_open.wav"});
    // Half of the 0.3 s scroll; the next step brings the total to 0.35 s, just past its end, by
    // when the ad call has to have come.
    stepSeconds(0.15f);
    EXPECT_TRUE(takeHostCalls().empty()) << "the icon ad waits for the end of the scroll";
    stepSeconds(0.2f);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 808.0f));
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showIconAd()"});
    // Now 0.75 s after the tap, beyond the 0.7 s allowed for scroll and shade, so the next taps
    // meet a view at rest.
    stepSeconds(0.4f);

    // The defences stay above: their row is hidden while the living quarters show.
    tap(gametest::inLiving(200.0f, kToolY));
    EXPECT_EQ(dialogShows(), "");

    tap(kMainDoorInLiving);
    EXPECT_FALSE(layer.dayState().livingViewOpen);
    // Going up, the ad is hidden at once with the tap, whereas going down it waited for the scroll
    // to finish.
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect door_open.wav"});
    stepSeconds(kScrollAndShade);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 88.0f));

    tap(gametest::onInn(200.0f, kToolY));
    EXPECT_EQ(dialogShows(), "window yesno block") << "the defences are back";
}

// A second tap on the main door while the stage still scrolls turns it back: the view it comes
// to must not end under a shade that the first scroll was about to let fall.
TEST_F(PreparePhaseTest, MainDoorTappedAgainMidScrollEndsOnAClearView)
{
    struct TurnBack {
        const char* name;
        bool fromLiving;
    };
    GameLayer& layer = continueIntoPreparation(0);
    const MainScreen& screen = layer.screen();
    // The first case ends over the inn, which is where the second has to begin its walk down, so
    // the order of the two matters.
    for (const TurnBack& c :
         {TurnBack{"down and back up", false}, TurnBack{"up and back down", true}}) {
        SCOPED_TRACE(c.name);
        if (c.fromLiving) {
            walkDownToTheLivingQuarters();
        }
        // Drops the calls of the walk that set the case up, so that the last call checked below
        // comes from the two taps.
        takeHostCalls();
        tap(mainDoor());
        // A third of the 0.3 s scroll, so the second tap falls while the stage moves; mainDoor()
        // works out the door's new place.
        stepSeconds(0.1f);
        tap(mainDoor());
        stepSeconds(1.0f);

        const bool inLiving = c.fromLiving;
        EXPECT_EQ(layer.dayState().livingViewOpen, inLiving);
        EXPECT_EQ(screen.stage->getPosition(), engine::Vec2(0.0f, inLiving ? 808.0f : 88.0f));
        // The shade lies over the view that is out of use: with the living quarters open the inn's
        // is visible and the other hidden, and the reverse over the inn.
        EXPECT_EQ(screen.houseShade->isVisible(), inLiving) << "the inn's shade";
        EXPECT_EQ(screen.livingShade->isVisible(), !inLiving) << "the living quarters' shade";
        const std::vector<std::string> calls = takeHostCalls();
        // back() on an empty vector is undefined, so the test stops here if no call came.
        ASSERT_FALSE(calls.empty());
        // Just the last call is fixed, because it decides whether the ad is left showing; the
        // calls before it may vary.
        EXPECT_EQ(calls.back(), inLiving ? "showIconAd()" : "hideIconAd()");
    }
}

class PrepareMainDoorIgnoredTest : public PreparePhaseTest,
                                   public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(PrepareMainDoorIgnoredTest, MainDoorDoesNothing)
{
    GameLayer& layer = continueIntoPreparation(0);
    // Changed after the start, so the stage stands over the inn as in the preparation and the
    // door's answer depends on the status.
    setting().setGameStatus(GetParam());
    const engine::Vec2 before = layer.screen().stage->getPosition();
    tap(mainDoor());
    stepSeconds(kScrollAndShade);
    EXPECT_FALSE(layer.dayState().livingViewOpen);
    EXPECT_EQ(layer.screen().stage->getPosition(), before);
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_TRUE(takeHostCalls().empty());
}

// Every status but the morning (1) and the preparation (6), the reception, closing time and the
// battle among them.
INSTANTIATE_TEST_SUITE_P(OtherStatuses, PrepareMainDoorIgnoredTest,
                         ::testing::Values(2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13));

TEST_F(PreparePhaseTest, MainDoorOutOfTheBreakfastStartsTheDeparture)
{
    setting().saveTutorialFlag(false);
    setting().saveFirstPlayFlag(false);
    setting().saveSelectedGameModeFlag(true);
    setting().setGameStatus(kStatusBreakfast);
    // A lodger, so that the departure has someone to walk out.
    setting().formationParty(0);
    setting().savePartyMember(0, 0, 18);
    setting().saveRoomReserve(0, 0);
    GameLayer& layer = startGame();
    tap(kContinue);
    stepSeconds(kResumeFade);
    // Breakfast opens on the living quarters; if it did not, the tap below would not be a walk up
    // and the later checks would mean nothing.
    ASSERT_TRUE(layer.dayState().livingViewOpen);
    forgetRecords();

    tap(mainDoor());
    EXPECT_FALSE(layer.dayState().livingViewOpen);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    // The status is unchanged at 0.45 s and has moved on at 0.65 s, which pins the change between
    // the two.
    stepSeconds(0.45f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBreakfast) << "the shade fades in first";
    stepSeconds(0.2f);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusDeparture);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 88.0f));
}

struct TutorialDoorCase {
    int step;
    bool opens;
};

class PrepareTutorialDoorTest : public PreparePhaseTest,
                                public ::testing::WithParamInterface<TutorialDoorCase> {};

TEST_P(PrepareTutorialDoorTest, MainDoorOpensTheFirstPreparationOnlyAtStepTwo)
{
    const TutorialDoorCase c = GetParam();
    setting().saveTutorialFlag(true);
    GameLayer& layer = continueGame();
    ASSERT_EQ(setting().GAME_STATUS(), kStatusStory);
    // Continuing already leaves the tutorial at step 1, so that case needs no leading.
    if (c.step > 1) {
        leadTutorialTo(c.step);
    }
    forgetRecords();

    tap(mainDoor());
    // The status is checked 0.65 s after the tap and the tutorial step at 1.15 s, by when the
    // guide has to have moved on to step 3.
    stepSeconds(0.65f);
    EXPECT_EQ(setting().GAME_STATUS(), c.opens ? kStatusPrepare : kStatusStory);
    stepSeconds(0.5f);
    // A refused tap must leave the guide where it was, for example at 5 in the last case.
    EXPECT_EQ(layer.tutorialGuide().getTutorialStep(), c.opens ? 3 : c.step);
    if (c.opens) {
        EXPECT_FALSE(layer.dayState().livingViewOpen);
        EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 88.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PrepareTutorialDoorTest,
                         ::testing::Values(TutorialDoorCase{1, false}, TutorialDoorCase{2, true},
                                           TutorialDoorCase{3, false}, TutorialDoorCase{5, false}));

TEST_F(PreparePhaseTest, RoomDoorLeadsBackToTheInn)
{
    GameLayer& layer = continueIntoPreparation(0);
    Room* room = layer.screen().rooms.at(2);
    // Room index 2 of roomDoorOnInn written out: left column, and 600 - 160 * 2 = 280 in stage
    // space, or 368 on screen.
    tap(gametest::onInn(40.0f, 280.0f));  // the door of room 3
    stepSeconds(0.5f);
    ASSERT_TRUE(room->isVisible());
    ASSERT_FALSE(layer.screen().stage->isVisible());
    forgetRecords();

    tap({320.0f, 848.0f});  // the room view's own door
    EXPECT_FALSE(room->isVisible());
    EXPECT_TRUE(layer.screen().stage->isVisible());
    EXPECT_TRUE(layer.screen().fadeCurtain->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect door_open.wav"});
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    stepSeconds(0.5f);
    EXPECT_EQ(layer.screen().fadeCurtain->getOpacity(), 0);
}

// The room open in the view, or -1 for none.
int roomInView(GameLayer& layer)
{
    int shown = -1;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (layer.screen().rooms.at(room)->isVisible()) {
            // shown is still -1 at the first visible room. A second one fails here, inside the
            // helper, and the highest number is the one returned.
            EXPECT_EQ(shown, -1) << "two room views at once";
            shown = room;
        }
    }
    return shown;
}

TEST_F(PreparePhaseTest, EachRoomDoorEntersItsOwnRoom)
{
    GameLayer& layer = continueIntoPreparation(0);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        tap(gametest::roomDoorOnInn(room));
        EXPECT_EQ(roomInView(layer), room);
        EXPECT_FALSE(layer.screen().stage->isVisible());
        stepSeconds(0.5f);
        tap(gametest::kRoomExit);
        stepSeconds(0.5f);
        EXPECT_EQ(roomInView(layer), -1);
        EXPECT_TRUE(layer.screen().stage->isVisible());
    }
}

TEST_F(PreparePhaseTest, RoomDoorsStayShutFromTheLivingQuarters)
{
    GameLayer& layer = continueIntoPreparation(0);
    walkDownToTheLivingQuarters();
    forgetRecords();
    // The lowest floor's doors still stand on screen below the living quarters' ceiling.
    for (int room : {3, 7}) {
        const engine::Vec2 door = gametest::roomDoorOnInn(room);
        // Keeps the door's place in the stage and swaps the view: rooms 3 and 7 are at 600 - 160 *
        // 3 = 120 in stage space, so at 208 over the inn and at 928 here.
        tap(engine::Vec2(door.x, door.y - gametest::kInnViewY + gametest::kLivingViewY));
    }
    EXPECT_EQ(roomInView(layer), -1);
    EXPECT_TRUE(layer.screen().stage->isVisible());
    EXPECT_TRUE(takeAudio().empty());
}

class RoomDoorIgnoredTest : public PreparePhaseTest,
                            public ::testing::WithParamInterface<std::int32_t> {};

// The evening's, closing time's and night's uses of the doors come with those phases.
TEST_P(RoomDoorIgnoredTest, RoomDoorOpensNoView)
{
    GameLayer& layer = continueIntoPreparation(0);
    setting().setGameStatus(GetParam());
    tap(gametest::roomDoorOnInn(2));
    stepSeconds(0.5f);
    EXPECT_EQ(roomInView(layer), -1);
    EXPECT_TRUE(layer.screen().stage->isVisible());
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_TRUE(takeHostCalls().empty());
}

// 1 is in this list though not in the main door's: in the morning the main door starts the
// departure, but the rooms stay shut.
INSTANTIATE_TEST_SUITE_P(OtherStatuses, RoomDoorIgnoredTest,
                         ::testing::Values(1, 2, 7, 8, 9, 10, 11, 12, 13));

class PrepareTutorialRoomTest : public PreparePhaseTest {
protected:
    // The guided day as far as step 3: the first tap, then the main door into the preparation.
    GameLayer& reachRoomThreeStep()
    {
        setting().saveTutorialFlag(true);
        GameLayer& layer = continueGame();
        leadTutorialTo(2);
        tap(mainDoor());
        stepSeconds(2.0f);
        // EXPECT and not ASSERT, because gtest's fatal checks return without a value and so do not
        // compile in a function that returns one.
        EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
        EXPECT_EQ(layer.tutorialGuide().getTutorialStep(), 3);
        forgetRecords();
        return layer;
    }
};

TEST_F(PrepareTutorialRoomTest, OnlyRoomThreeOpensAndTheTutorialFollowsInside)
{
    GameLayer& layer = reachRoomThreeStep();
    Fingertip* hand = layer.screen().fingertips.at(0);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(180.0f, 370.0f)) << "pointing at room 3";
    EXPECT_EQ(hand->getRotation(), 270.0f);

    for (int room : {0, 1, 3, 4, 5, 6, 7}) {
        tap(gametest::roomDoorOnInn(room));
    }
    EXPECT_EQ(roomInView(layer), -1);
    EXPECT_TRUE(takeAudio().empty());

    tap(gametest::roomDoorOnInn(2));
    EXPECT_EQ(roomInView(layer), 2);
    EXPECT_FALSE(layer.screen().stage->isVisible());
    EXPECT_FALSE(layer.screen().tutorialWindow->isVisible());
    EXPECT_FALSE(hand->isVisible());
    // The step has changed by 0.7 s; the lesson's window and the hand, both hidden by the tap, are
    // checked at 1.2 s.
    stepSeconds(0.7f);
    EXPECT_EQ(layer.tutorialGuide().getTutorialStep(), 4)
        << "the room's lesson opens as the view fades in";
    stepSeconds(0.5f);
    EXPECT_TRUE(layer.screen().tutorialWindow->isVisible());
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(120.0f, 795.0f)) << "at the price button";
    EXPECT_EQ(hand->getRotation(), 0.0f);
}

TEST_F(PrepareTutorialRoomTest, RoomThreeStaysShutAtOtherSteps)
{
    GameLayer& layer = reachRoomThreeStep();
    // 12 stands after 4 because closing the price list in that lesson leads there, as
    // PriceWindowTest checks; the numbers do not run in order.
    for (int step : {4, 12, 5, 6}) {
        SCOPED_TRACE("step " + std::to_string(step));
        leadTutorialTo(step);
        tap(gametest::roomDoorOnInn(2));
        EXPECT_EQ(roomInView(layer), -1);
    }
}

// One defence button with what the dialog and the save know it by: x is in stage space, kind is
// the index of the saved level and of the dialog's target, firstPrice the gold from level 1 to 2.
struct Defence {
    const char* name;
    float x;
    int kind;
    const char* picture;  // the dialog pictures' stem: "w_<stem>_%d.png", "w_<stem>_%db.png"
    std::int32_t firstPrice;
};
// Listed from left to right on screen, which is not the order of kind: the second button is kind 2
// and the third kind 1, and the warrior (4) stands before the magician (3).
constexpr Defence kDefences[] = {
    {"torii", 40.0f, 0, "door", 500},      {"summon", 120.0f, 2, "monster", 300},
    {"cannon", 200.0f, 1, "cannon", 300},  {"warrior", 440.0f, 4, "soldier", 300},
    {"magician", 520.0f, 3, "magic", 300}, {"trap", 600.0f, 5, "trap", 300},
};

// The picture's name for a level, with a b once the purchase is made: the cannon at level 1 gives
// w_cannon_1.png and then w_cannon_1b.png.
std::string dialogPicture(const Defence& d, int level, bool bought)
{
    return std::string("w_") + d.picture + "_" + std::to_string(level) + (bought ? "b" : "") +
           ".png";
}

TEST_F(PreparePhaseTest, EachDefenceLevelsUpThroughItsButton)
{
    // Running total expected in the save. The first prices add up to 500 + 5 * 300 = 2000, so
    // 10000 covers them and 8000 remain at the end.
    std::int32_t gold = 10000;
    GameLayer& layer = continueIntoPreparation(gold);
    for (const Defence& d : kDefences) {
        SCOPED_TRACE(d.name);
        tap(gametest::onInn(d.x, kToolY));
        EXPECT_EQ(dialogShows(), "window yesno block");
        EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), dialogPicture(d, 1, false));
        EXPECT_EQ(layer.livingQuarters().getUpgradeTarget(), d.kind);
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});

        tap(gametest::onInn(320.0f, 828.0f));  // the open button, under the dialog's block
        EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);

        tap(gametest::kYes);
        gold -= d.firstPrice;
        EXPECT_EQ(setting().gold(), gold);
        EXPECT_EQ(toolLevel(d.kind), 2);
        EXPECT_EQ(goldShown(), std::to_string(gold));
        // Level 2 is already saved, but the picture keeps the number of the level that was
        // improved, here 1 with the b.
        EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), dialogPicture(d, 1, true));
        // The question is over: the yes/no menu and the blocking catcher go, and the closing
        // catcher takes their place so that the next tap ends the dialog.
        EXPECT_EQ(dialogShows(), "window close");
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect buy.wav"});

        tap(gametest::kEmptySpot);
        EXPECT_EQ(dialogShows(), "");
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    }
    // Runs over the kinds and not the table, so a kind that no row of kDefences covers would still
    // be at its first level and fail.
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        EXPECT_EQ(toolLevel(kind), 2) << "kind " << kind;
    }
}

TEST_F(PreparePhaseTest, DefenceAtTheTopLevelOnlyShowsItsPicture)
{
    for (const Defence& d : kDefences) {
        setting().saveBattleToolsLevel(d.kind, 5);
    }
    GameLayer& layer = continueIntoPreparation(10000);
    for (const Defence& d : kDefences) {
        SCOPED_TRACE(d.name);
        tap(gametest::onInn(d.x, kToolY));
        // At level 5 there is nothing to ask, so the dialog opens straight in the state that the
        // next tap closes.
        EXPECT_EQ(dialogShows(), "window close");
        EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), dialogPicture(d, 5, false));
        tap(gametest::kYes);  // no yes button: the close catcher takes it
        EXPECT_EQ(dialogShows(), "");
        EXPECT_EQ(toolLevel(d.kind), 5);
        EXPECT_EQ(setting().gold(), 10000);
    }
}

struct GoldCase {
    const char* name;
    std::int32_t level;
    std::int32_t gold;
    bool bought;
    std::int32_t goldAfter;
};

class PrepareDefenceGoldTest : public PreparePhaseTest,
                               public ::testing::WithParamInterface<GoldCase> {};

TEST_P(PrepareDefenceGoldTest, CannonPurchase)
{
    const GoldCase c = GetParam();
    // Kind 1 is the cannon; its level has to be in the save before the dialog is opened, because
    // it decides the price asked.
    setting().saveBattleToolsLevel(1, c.level);
    GameLayer& layer = continueIntoPreparation(c.gold);
    tap(gametest::onInn(200.0f, kToolY));
    // Drops the sound of the opening dialog, window.wav, which a shortage plays again as its first
    // sound.
    forgetRecords();
    tap(gametest::kYes);
    EXPECT_EQ(setting().gold(), c.goldAfter);
    EXPECT_EQ(toolLevel(1), c.bought ? c.level + 1 : c.level);
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()),
              c.bought ? "w_cannon_" + std::to_string(c.level) + "b.png" : "w_shortage.png");
    const std::vector<std::string> bought = {"playEffect buy.wav"};
    const std::vector<std::string> shortage = {"playEffect window.wav", "playEffect boo.wav"};
    EXPECT_EQ(takeAudio(), c.bought ? bought : shortage);
    EXPECT_EQ(dialogShows(), "window close");
    tap(gametest::kEmptySpot);
    EXPECT_EQ(dialogShows(), "") << "one tap anywhere closes the dialog";
}

// The cannon costs 300 from level 1, 600 from 2, 1500 from 3, 3000 from 4.
INSTANTIATE_TEST_SUITE_P(Gold, PrepareDefenceGoldTest,
                         ::testing::Values(GoldCase{"ExactlyThePrice", 3, 1500, true, 0},
                                           GoldCase{"OneShort", 3, 1499, false, 1499},
                                           GoldCase{"LastLevel", 4, 3000, true, 0},
                                           GoldCase{"NoGold", 1, 0, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreparePhaseTest, NoButtonBuysNothing)
{
    GameLayer& layer = continueIntoPreparation(10000);
    tap(gametest::onInn(600.0f, kToolY));
    forgetRecords();
    tap(gametest::kNo);
    EXPECT_EQ(dialogShows(), "");
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    EXPECT_EQ(setting().gold(), 10000);
    EXPECT_EQ(toolLevel(5), 1);
    EXPECT_FALSE(layer.screen().upgradeWindow->isVisible());
}

struct OutsideCase {
    const char* name;
    std::int32_t status;
    bool tutorial;
};

class PrepareDefenceOutsideTest : public PreparePhaseTest,
                                  public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PrepareDefenceOutsideTest, ButtonsOpenNoDialog)
{
    const OutsideCase c = GetParam();
    continueIntoPreparation(10000);
    // Set after the start, so that the inn is in place as in the preparation and the refusal comes
    // from the status or the flag.
    setting().setGameStatus(c.status);
    setting().saveTutorialFlag(c.tutorial);
    for (const Defence& d : kDefences) {
        tap(gametest::onInn(d.x, kToolY));
    }
    EXPECT_EQ(dialogShows(), "");
    EXPECT_TRUE(takeAudio().empty());
}

INSTANTIATE_TEST_SUITE_P(Statuses, PrepareDefenceOutsideTest,
                         ::testing::Values(OutsideCase{"Reception", kStatusReception, false},
                                           OutsideCase{"ClosingTime", kStatusClosingTime, false},
                                           OutsideCase{"TutorialPreparation", kStatusPrepare,
                                                       true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
