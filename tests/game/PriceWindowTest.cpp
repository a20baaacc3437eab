// Room price window: the plate's price, the list of six steps, saving a step, the guided day.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "RecordingTutorial.h"
#include "engine/core/UserDefault.h"
#include "engine/input/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/inn/PriceWindow.h"
#include "game/inn/RoomTutorial.h"

namespace {

// The same room number is written into the ROOM2_PRICE_INDEX key that storedPriceIndex reads, so
// the two have to change together.
constexpr int kRoom = 2;
// Where a room puts its price window; taps below are in design coordinates.
constexpr float kWindowX = 20.0f;
constexpr float kWindowY = 888.0f;
constexpr float kChangeX = kWindowX + 90.0f;
constexpr float kChangeY = kWindowY + 28.0f;
// Covered by the close layer, clear of every step button.
constexpr float kOutsideX = 400.0f;
constexpr float kOutsideY = 300.0f;

class PriceWindowTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
        window_ = PriceWindow::create(kRoom, 1, setting());
        ASSERT_NE(window_, nullptr);
        window_->setTutorial(&tutorial_);
        window_->setPosition(kWindowX, kWindowY);
        scene().addChild(window_);
        forgetRecords();
    }

    static void tapChange() { tapAt(kChangeX, kChangeY); }
    // Rows are 50 apart going down: step 4 is at 916 - 200 = 716. Step 0 shares its point with the
    // change button, so the list must be open first or the tap opens it instead of choosing.
    static void tapStep(int step) { tapAt(kChangeX, kChangeY - 50.0f * static_cast<float>(step)); }
    static void tapOutside() { tapAt(kOutsideX, kOutsideY); }

    // Checks that the parts agree with the window's own flag. plateShown expects the opposite of
    // each part, so a half-switched window fails both.
    bool listShown() const
    {
        return window_->isListOpen() && !window_->getPricePlate()->isVisible() &&
               window_->getCursor()->isVisible() && window_->getListPicture()->isVisible() &&
               window_->getListMenu()->isVisible() && window_->getCloseLayer()->isVisible();
    }
    bool plateShown() const
    {
        return !window_->isListOpen() && window_->getPricePlate()->isVisible() &&
               !window_->getCursor()->isVisible() && !window_->getListPicture()->isVisible() &&
               !window_->getListMenu()->isVisible() && !window_->getCloseLayer()->isVisible();
    }
    float cursorY() const { return window_->getCursor()->getPositionY(); }
    std::string price() const { return shownDigits(*window_->getPriceDigits()); }

    // Reads the stored value past Setting, with -1 for a key never written; getPriceIndex gives 1
    // on a new installation and would hide that nothing was saved.
    static std::int32_t storedPriceIndex()
    {
        return engine::UserDefault::sharedInstance().getIntegerForKey("ROOM2_PRICE_INDEX", -1);
    }

    std::vector<std::string> effects() { return linesStartingWith(takeAudio(), "playEffect"); }

    PriceWindow* window_ = nullptr;  // owned by the scene
    gametest::RecordingTutorial tutorial_;
};

TEST_F(PriceWindowTest, ANewInstallationOpensTheListOnStepOne)
{
    EXPECT_TRUE(plateShown());
    tapChange();
    EXPECT_TRUE(listShown());
    EXPECT_EQ(window_->getPriceIndex(), 1);
    EXPECT_FLOAT_EQ(window_->getCursor()->getPositionX(), 10.0f);
    // The cursor is placed at 9 - 50 * step, here -41.
    EXPECT_FLOAT_EQ(cursorY(), 9.0f - 50.0f);
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect tap_1.wav"});
}

TEST_F(PriceWindowTest, OpeningTheWindowPutsTheCursorOnTheSavedStep)
{
    setting().saveRoomPriceIndex(kRoom, 4);
    // The window was created before step 4 was saved, so opening has to read the setting again.
    window_->openWindow();
    EXPECT_EQ(window_->getPriceIndex(), 4);
    EXPECT_FLOAT_EQ(cursorY(), 9.0f - 200.0f);
}

TEST_F(PriceWindowTest, EveryStepSavesItselfAndSetsThePriceForTheGrade)
{
    struct Case {
        std::array<std::int32_t, 5> grades;  // bed, sofa, bath, table, floor
        int step;
        const char* price;
    };
    // With the interior at 0 the price is 5 + step; with each piece at 4 it is 150 + 30 * step, so
    // step 3 gives 240. The three rows between them take mixed interiors.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, "5"},   {{0, 0, 0, 0, 0}, 1, "6"},   {{0, 0, 0, 0, 0}, 2, "7"},
        {{0, 0, 0, 0, 0}, 3, "8"},   {{0, 0, 0, 0, 0}, 4, "9"},   {{0, 0, 0, 0, 0}, 5, "10"},
        {{3, 0, 0, 0, 0}, 1, "30"},  {{2, 2, 0, 0, 0}, 1, "30"},  {{4, 4, 4, 4, 3}, 5, "290"},
        {{4, 4, 4, 4, 4}, 0, "150"}, {{4, 4, 4, 4, 4}, 1, "180"}, {{4, 4, 4, 4, 4}, 2, "210"},
        {{4, 4, 4, 4, 4}, 3, "240"}, {{4, 4, 4, 4, 4}, 4, "270"}, {{4, 4, 4, 4, 4}, 5, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bed grade " << c.grades[0] << ", step " << c.step);
        for (int slot = 0; slot < 5; ++slot) {
            setting().saveInteriorGrade(kRoom, slot, c.grades[slot]);
        }
        // The grades go straight into the save, so the window is told the resulting room grade by
        // hand.
        window_->changeGrade(setting().getRoomGrade(kRoom));
        tapChange();
        // Opening plays the same tap_1.wav as choosing, so its record has to go before the choice.
        forgetRecords();
        tapStep(c.step);
        EXPECT_EQ(storedPriceIndex(), c.step) << "saved at once";
        EXPECT_EQ(window_->getPriceIndex(), c.step);
        EXPECT_FLOAT_EQ(cursorY(), 9.0f - 50.0f * static_cast<float>(c.step));
        EXPECT_EQ(effects(), std::vector<std::string>{"playEffect tap_1.wav"});
        EXPECT_TRUE(listShown()) << "the choice stays in view for a moment";
        // Checked 0.1 s before and 0.05 s after the delay ends. The list has to be closed again
        // before the next case, whose tapChange would otherwise hit step 0.
        stepSeconds(PriceWindow::kCloseDelay - 0.1f);
        EXPECT_TRUE(listShown());
        stepSeconds(0.15f);
        EXPECT_TRUE(plateShown());
        EXPECT_EQ(price(), c.price);
    }
}

TEST_F(PriceWindowTest, EachNamedEntryChoosesItsOwnStep)
{
    using Entry = void (*)(PriceWindow&);
    const Entry entries[PriceWindow::kStepCount] = {
        [](PriceWindow& w) { w.tapSelectPrice0(); }, [](PriceWindow& w) { w.tapSelectPrice1(); },
        [](PriceWindow& w) { w.tapSelectPrice2(); }, [](PriceWindow& w) { w.tapSelectPrice3(); },
        [](PriceWindow& w) { w.tapSelectPrice4(); }, [](PriceWindow& w) { w.tapSelectPrice5(); },
    };
    for (int step = PriceWindow::kStepCount - 1; step >= 0; --step) {
        // Called with the list closed: the entry saves its step all the same, and each call has to
        // replace the value left by the one before.
        entries[step](*window_);
        EXPECT_EQ(storedPriceIndex(), step);
        EXPECT_EQ(setting().loadRoomPriceIndex(kRoom), step);
    }
}

TEST_F(PriceWindowTest, AnotherChoiceWithinTheDelayStartsItAgain)
{
    tapChange();
    tapStep(2);
    stepSeconds(0.6f);
    tapStep(4);
    // 1.2 s after the first choice but 0.6 s after the second; the list still being open shows
    // that the first countdown was given up. The next step ends 1.05 s after the second choice.
    stepSeconds(0.6f);
    EXPECT_TRUE(listShown());
    stepSeconds(0.45f);
    EXPECT_TRUE(plateShown());
    EXPECT_EQ(storedPriceIndex(), 4);
    EXPECT_EQ(price(), "9");
}

TEST_F(PriceWindowTest, ATouchOutsideTheStepsClosesWithoutSaving)
{
    // Puts the price of the unsaved default, step 1 at grade 0, on the plate: 5 + 1 = 6, which
    // must still stand after the list is closed.
    window_->changePriceDisplay();
    tapChange();
    forgetRecords();
    tapOutside();
    EXPECT_TRUE(plateShown());
    EXPECT_EQ(storedPriceIndex(), -1);
    EXPECT_EQ(price(), "6");
    EXPECT_TRUE(effects().empty());
}

TEST_F(PriceWindowTest, TheListPictureFollowsTheGrade)
{
    for (int grade : {0, 7, 29}) {
        window_->changeGrade(grade);
        EXPECT_EQ(window_->getGrade(), grade);
        EXPECT_EQ(window_->getListPicture()->getTexture()->getName(),
                  "w_yadodai_" + std::to_string(grade) + ".png");
    }
}

class PriceWindowTutorialTest : public PriceWindowTest {
protected:
    void SetUp() override
    {
        PriceWindowTest::SetUp();
        // Set after the base has built the window, so these tests hold only if the window goes by
        // the flag as it is when tapped.
        setting().saveTutorialFlag(true);
        forgetRecords();
    }
};

TEST_F(PriceWindowTutorialTest, TheListOpensOnlyAtTheStepOfThePriceLesson)
{
    for (int step : {1, 3, 5, 12}) {
        tutorial_.step = step;
        tapChange();
        EXPECT_TRUE(plateShown()) << "step " << step;
    }
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(tutorial_.take().empty());

    tutorial_.step = 4;
    tapChange();
    EXPECT_TRUE(listShown());
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"fingertipControl(5)"});
}

TEST_F(PriceWindowTutorialTest, OnlyTheCheapestStepIsAcceptedAndClosingLeadsToStepTwelve)
{
    tutorial_.step = 4;
    tapChange();
    // Drops the fingertipControl(5) that opening the list recorded, so that later takes show what
    // choosing and closing do.
    tutorial_.take();
    forgetRecords();
    for (int step = 1; step < PriceWindow::kStepCount; ++step) {
        tapStep(step);
    }
    tapOutside();
    EXPECT_TRUE(listShown()) << "neither another step nor a touch outside closes the lesson";
    EXPECT_EQ(storedPriceIndex(), -1);
    EXPECT_TRUE(effects().empty());

    tapStep(0);
    EXPECT_EQ(storedPriceIndex(), 0);
    // Choosing saves at once, but the guide moves on when the list closes after the delay.
    EXPECT_TRUE(tutorial_.take().empty());
    stepSeconds(PriceWindow::kCloseDelay + 0.05f);
    EXPECT_TRUE(plateShown());
    EXPECT_EQ(tutorial_.take(),
              (std::vector<std::string>{"openTutorial12", "fingertipControl(12)"}));
    EXPECT_EQ(price(), "5");
}

TEST_F(PriceWindowTutorialTest, TheCheapestStepOutsideTheLessonIsIgnored)
{
    tutorial_.step = 12;
    // Called directly, because the list cannot be opened by tapping at step 12.
    window_->tapSelectPrice0();
    EXPECT_EQ(storedPriceIndex(), -1);
    EXPECT_TRUE(effects().empty());
}

}  // namespace
