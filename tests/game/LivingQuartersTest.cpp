// The innkeeper's living quarters: raising the living grade through its furniture, and the
// entrances to the item window, the gold exchange, the monster book, the breakfast menu and the
// unit list, with the states in which each of them opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrepareFixture.h"
#include "game/inn/BreakfastMenu.h"
#include "game/save/Setting.h"
#include "game/story/MonsterList.h"
#include "game/story/UnitList.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ItemWindow.h"
#include "game/ui/Stage.h"

namespace {

using gametest::PrepareFixture;

// The close buttons of the windows at (320, 560): item window and the monster book's first page
// (both frames 400 x 480, so their lower-left corner is at (120, 320)).
constexpr engine::Vec2 kItemWindowClose(120.0f + 362.0f, 320.0f + 442.0f);
constexpr engine::Vec2 kMonsterBookClose(120.0f + 360.0f, 320.0f + 444.0f);
// The board button over the corridor of the inn.
const engine::Vec2 kBoardButton = gametest::onInn(320.0f, 700.0f);

class LivingQuartersTest : public PrepareFixture {
protected:
    // Joins the pictures in the order table, child bed, double bed, floor. All four change
    // together with the living grade, so one string comparison covers the whole room.
    std::string livingPictures()
    {
        GameLayer& layer = game();
        return pictureOf(layer.screen().livingItems.at(MainScreen::kLivingTable)) + " " +
               pictureOf(layer.screen().livingItems.at(MainScreen::kLivingChildBed)) + " " +
               pictureOf(layer.screen().livingItems.at(MainScreen::kLivingDoubleBed)) + " " +
               pictureOf(layer.screen().livingFloor.get());
    }
    // Searches the game layer afresh on each call, so no pointer is kept between steps. Callers
    // use the result without a null check: the window has to be in the tree even while it is
    // hidden.
    template <class T>
    T* window()
    {
        return findNode<T>(&game());
    }
};

// One continuous session: each step starts from the state the previous one left, so the order of
// the taps matters. It begins with 1000 gold at living grade 0, where the next grade costs 300.
TEST_F(LivingQuartersTest, APlayersMorningBelowTheInn)
{
    GameLayer& layer = continueIntoPreparation(1000);
    EXPECT_EQ(livingPictures(), "i_table_1.png i_bed_1.png i_wbed_1.png i_floor_1.png");
    walkDownToTheLivingQuarters();
    ASSERT_TRUE(layer.dayState().livingViewOpen);
    forgetRecords();

    // The double bed offers the next living grade.
    tap(gametest::kDoubleBed);
    // The string names the parts of the dialog that are visible, and an empty string means that
    // none is. Here the offer shows its yes and no buttons and the block that keeps taps from the
    // room.
    EXPECT_EQ(dialogShows(), "window yesno block");
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), "w_room_1.png");
    EXPECT_EQ(layer.livingQuarters().getUpgradeTarget(), LivingQuarters::kUpgradeTargetLiving);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
    // The chest works when tapped later in this test, so its silence here comes from the open
    // dialog and not from a missed point.
    tap(gametest::kTreasure2);
    EXPECT_FALSE(window<ItemWindow>()->isVisible()) << "the dialog swallows other taps";

    // Yes pays 1000 - 300 = 700 and raises the grade from 0 to 1. The stored gold, the gold
    // display, the detail picture and the furniture must all follow at once, without reopening the
    // view.
    tap(gametest::kYes);
    EXPECT_EQ(setting().gold(), 700);
    EXPECT_EQ(setting().loadLivingInteriorGrade(), 1);
    EXPECT_EQ(shownDigits(*layer.screen().goldWindow->getDisplay()), "700");
    EXPECT_EQ(dialogShows(), "window detail close");
    EXPECT_EQ(pictureOf(layer.screen().upgradeDetail.get()), "w_room_1b.png");
    EXPECT_EQ(livingPictures(), "i_table_2.png i_bed_2.png i_wbed_2.png i_floor_2.png");
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect buy.wav"});
    tap(gametest::kEmptySpot);
    EXPECT_EQ(dialogShows(), "");
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});

    // The second chest holds the items.
    tap(gametest::kTreasure2);
    EXPECT_TRUE(window<ItemWindow>()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect box_open.wav"});
    tap(kItemWindowClose);
    EXPECT_FALSE(window<ItemWindow>()->isVisible());
    // Drops the sounds of closing the window, so the book's sound is compared alone.
    takeAudio();

    // The book shows the monsters met so far.
    tap(gametest::kBook);
    EXPECT_TRUE(window<MonsterList>()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
    tap(kMonsterBookClose);
    EXPECT_FALSE(window<MonsterList>()->isVisible());

    // Returning to the inn must clear livingViewOpen and bring the stage back to y = 88, with the
    // gold unchanged since the purchase.
    walkUpToTheInn();
    EXPECT_FALSE(layer.dayState().livingViewOpen);
    EXPECT_EQ(layer.screen().stage->getPosition(), engine::Vec2(0.0f, 88.0f));
    EXPECT_EQ(setting().gold(), 700);
}

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters and digits.
struct FurnitureCase {
    const char* name;
    engine::Vec2 point;
};

class LivingFurnitureTest : public LivingQuartersTest,
                            public ::testing::WithParamInterface<FurnitureCase> {};

// Each piece leads to the same offer. Answering no has to close the dialog in one tap and leave
// both the gold and the grade as they were.
TEST_P(LivingFurnitureTest, OpensTheLivingUpgradeOnlyWhileTheLivingQuartersShow)
{
    continueIntoPreparation(1000);
    walkDownToTheLivingQuarters();
    tap(GetParam().point);
    EXPECT_EQ(dialogShows(), "window yesno block");
    tap(gametest::kNo);
    EXPECT_EQ(dialogShows(), "");
    EXPECT_EQ(setting().gold(), 1000);
    EXPECT_EQ(setting().loadLivingInteriorGrade(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, LivingFurnitureTest,
                         ::testing::Values(FurnitureCase{"Table", gametest::kLivingTable},
                                           FurnitureCase{"ChildBed", gametest::kChildBed},
                                           FurnitureCase{"DoubleBed", gametest::kDoubleBed}),
                         [](const auto& info) { return std::string(info.param.name); });

// The grade and gold are those before the tap. In a "none" case goldAfter is not checked, because
// the test returns before it gets to the gold.
struct GradeCase {
    const char* name;
    std::int32_t grade;
    std::int32_t gold;
    // "none": no dialog; "bought" or "shortage" after yes.
    const char* outcome;
    std::int32_t goldAfter;
};

class LivingGradeTest : public LivingQuartersTest,
                        public ::testing::WithParamInterface<GradeCase> {};

// For grade 2 with 1500 gold the offer is w_room_3.png; yes leaves 0 gold and grade 3 and shows
// w_room_3b.png. With 299 gold at grade 0 the price of 300 is missed by one, so gold and grade
// stay and the dialog turns into w_shortage.png.
TEST_P(LivingGradeTest, Purchase)
{
    const GradeCase c = GetParam();
    // Stored before the game starts, so the layer comes up with this grade already in the
    // settings.
    setting().saveLivingInteriorGrade(c.grade);
    GameLayer& layer = continueIntoPreparation(c.gold);
    walkDownToTheLivingQuarters();
    forgetRecords();
    tap(gametest::kDoubleBed);
    const std::string outcome = c.outcome;
    // At the top grade there is nothing left to buy, so the bed must stay silent and open no
    // dialog, however much gold there is.
    if (outcome == "none") {
        EXPECT_EQ(dialogShows(), "");
        EXPECT_TRUE(takeAudio().empty());
        return;
    }
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()),
              "w_room_" + std::to_string(c.grade + 1) + ".png");
    // Removes the sound of the offer. The window.wav expected in the shortage branch is therefore
    // a second one, caused by the tap on yes.
    takeAudio();
    tap(gametest::kYes);
    EXPECT_EQ(setting().gold(), c.goldAfter);
    // Any outcome other than "none" or "bought" is checked as a shortage, so a new kind of outcome
    // needs a branch of its own.
    if (outcome == "bought") {
        EXPECT_EQ(setting().loadLivingInteriorGrade(), c.grade + 1);
        EXPECT_EQ(dialogShows(), "window detail close");
        EXPECT_EQ(pictureOf(layer.screen().upgradeDetail.get()),
                  "w_room_" + std::to_string(c.grade + 1) + "b.png");
    } else {
        EXPECT_EQ(setting().loadLivingInteriorGrade(), c.grade);
        EXPECT_EQ(dialogShows(), "window close");
        EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), "w_shortage.png");
        EXPECT_EQ(takeAudio(),
                  (std::vector<std::string>{"playEffect window.wav", "playEffect boo.wav"}));
    }
    tap(gametest::kEmptySpot);
    EXPECT_EQ(dialogShows(), "") << "one more tap anywhere closes the dialog";
}

// The living grade costs 300 from grade 0, 600 from 1, 1500 from 2, 3000 from 3.
INSTANTIATE_TEST_SUITE_P(Grades, LivingGradeTest,
                         ::testing::Values(GradeCase{"ExactlyThePrice", 2, 1500, "bought", 0},
                                           GradeCase{"OneShort", 0, 299, "shortage", 299},
                                           GradeCase{"HighestOffer", 3, 5000, "bought", 2000},
                                           GradeCase{"TopGradeOffersNothing", 4, 99999, "none",
                                                     99999}),
                         [](const auto& info) { return std::string(info.param.name); });

// The point is valid only for the lowered view; a test that taps while the inn shows has to shift
// it first.
struct EntranceCase {
    const char* name;
    engine::Vec2 pointInLiving;  // where it is while the living quarters show
};

class LivingEntranceClosedTest : public LivingQuartersTest,
                                 public ::testing::WithParamInterface<EntranceCase> {};

// With the inn in view the chests, the book and the kettle still stand at the bottom of the
// screen, under the shade.
TEST_P(LivingEntranceClosedTest, DoesNothingWhileTheInnShows)
{
    continueIntoPreparation(1000);
    const engine::Vec2 p = GetParam().pointInLiving;
    // The furniture moves with the stage, so the point is shifted by the difference between the
    // two view heights and x stays the same. Without the shift the tap would miss the entrance and
    // the test would prove nothing.
    tap({p.x, p.y - gametest::kLivingViewY + gametest::kInnViewY});
    // Nothing is dropped before the tap, so this also relies on continueIntoPreparation leaving no
    // sound behind.
    EXPECT_TRUE(takeAudio().empty());
    // All four windows are checked for each entrance, so an entrance that opened the wrong window
    // would fail as well.
    EXPECT_FALSE(window<ItemWindow>()->isVisible());
    EXPECT_FALSE(window<ExchangeWindow>()->isVisible());
    EXPECT_FALSE(window<MonsterList>()->isVisible());
    EXPECT_FALSE(window<BreakfastMenu>()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Entrances, LivingEntranceClosedTest,
                         ::testing::Values(EntranceCase{"Book", gametest::kBook},
                                           EntranceCase{"Kettle", gametest::kKettle},
                                           EntranceCase{"Treasure1", gametest::kTreasure1},
                                           EntranceCase{"Treasure2", gametest::kTreasure2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Samples the picture at 0, 0.4, 0.8 and 1.2 s. Neighbouring samples must differ and those two
// steps apart must match, so a change of the animation's pace has to be matched in the 0.4 s step.
// Either picture may come first.
TEST_F(LivingQuartersTest, KettleSteamTakesTurnsBetweenItsTwoPictures)
{
    continueIntoPreparation(0);
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(pictureOf(game().screen().kettleSteam.get()));
        stepSeconds(0.4f);
    }
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(seen[0], seen[2]);
    EXPECT_EQ(seen[1], seen[3]);
    for (const std::string& picture : seen) {
        EXPECT_TRUE(picture == "kama_2.png" || picture == "kama_3.png") << picture;
    }
}

// Played with 0 gold, so the exchange has to open for a player who owns none.
TEST_F(LivingQuartersTest, FirstChestOpensTheGoldExchange)
{
    continueIntoPreparation(0);
    walkDownToTheLivingQuarters();
    forgetRecords();
    tap(gametest::kTreasure1);
    EXPECT_TRUE(window<ExchangeWindow>()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect box_open.wav"});
}

// Outside breakfast a tap on the kettle must be silent as well as open nothing, even with the
// living quarters in view.
TEST_F(LivingQuartersTest, KettleServesOnlyInTheMorning)
{
    continueIntoPreparation(0);
    walkDownToTheLivingQuarters();
    forgetRecords();
    tap(gametest::kKettle);
    EXPECT_FALSE(window<BreakfastMenu>()->isVisible());
    EXPECT_TRUE(takeAudio().empty());
}

// The save is written in full before startGame: a party with one member, the tutorial and
// first-play flags off, a game mode chosen and the status at breakfast. Continue then resumes
// straight in the living view, so there is no walk down as in the other tests.
TEST_F(LivingQuartersTest, KettleOpensTheBreakfastMenuBeforeItIsServed)
{
    setting().formationParty(0);
    setting().savePartyMember(0, 0, 3);
    setting().saveTutorialFlag(false);
    setting().saveFirstPlayFlag(false);
    setting().saveSelectedGameModeFlag(true);
    setting().setGameStatus(kStatusBreakfast);
    GameLayer& layer = startGame();
    tap(kContinue);
    // The view is checked only after the resume fade has run its time.
    stepSeconds(kResumeFade);
    // Both are preconditions: with the view closed or breakfast already served, the tap below
    // would test a different state, so the test stops here.
    ASSERT_TRUE(layer.dayState().livingViewOpen);
    ASSERT_FALSE(layer.dayState().served);
    forgetRecords();

    // The height is taken from where the stage stands now, 40 below its origin, so the tap follows
    // the resumed view; only x comes from the kettle's constant.
    tap({gametest::kKettle.x, layer.screen().stage->getPositionY() - 40.0f});
    EXPECT_TRUE(window<BreakfastMenu>()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
}

// The list may open only if both the status and the tutorial flag allow it; opens holds the
// combined result.
struct GuestListCase {
    const char* name;
    std::int32_t status;
    bool tutorial;
    bool opens;
};

class LivingGuestListTest : public LivingQuartersTest,
                            public ::testing::WithParamInterface<GuestListCase> {};

TEST_P(LivingGuestListTest, BoardButtonOpensTheUnitList)
{
    const GuestListCase c = GetParam();
    continueIntoPreparation(0);
    // Status and flag change while the game is already running, so the button has to go by their
    // current values when tapped and not by those at the start.
    setting().setGameStatus(c.status);
    setting().saveTutorialFlag(c.tutorial);
    tap(kBoardButton);
    EXPECT_EQ(window<UnitList>()->isVisible(), c.opens);
    // Counts the sounds without naming them: one when the list opens, none when the tap is
    // refused.
    EXPECT_EQ(takeAudio().size(), c.opens ? 1u : 0u);
}

// The Preparation and Tutorial cases share the same status and differ only in the flag, which
// shows that the tutorial alone is enough to keep the list shut.
INSTANTIATE_TEST_SUITE_P(
    Statuses, LivingGuestListTest,
    ::testing::Values(GuestListCase{"Preparation", kStatusPrepare, false, true},
                      GuestListCase{"ClosingTime", kStatusClosingTime, false, true},
                      GuestListCase{"Reception", kStatusReception, false, false},
                      GuestListCase{"Battle", kStatusBattle, false, false},
                      GuestListCase{"Tutorial", kStatusPrepare, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
