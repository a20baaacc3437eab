// The day, gold and wave counters and the stage: what they show and how they are put together.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::GameFixture;

class WidgetStatusWindowTest : public GameFixture {};

// A saved value and the digits expected for it. The digits are text because leading zeros count:
// "000" and "0" are different results.
struct CounterCase {
    std::int32_t saved;
    const char* shown;
};

// The counter has three digits, so 1234 shows as 234. Leading zeros are dropped for small values
// but kept once the number outgrows the counter: 0 gives "0" while 1000 gives "000".
TEST_F(WidgetStatusWindowTest, DayCounterShowsTheLowestThreeDigits)
{
    const CounterCase cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "000"}, {1234, "234"}};
    // The window is never added to a parent, so the RefPtr is what keeps it alive through the
    // test.
    engine::RefPtr<DayWindow> window = DayWindow::create(setting());
    ASSERT_NE(window, nullptr);
    for (const CounterCase& c : cases) {
        setting().saveDay(c.saved);
        window->updateWindow();
        EXPECT_EQ(shownDigits(*window->getDisplay()), c.shown) << "day " << c.saved;
    }
    // Right-aligned with the counters' spacing: the units digit sits in the third slot.
    setting().saveDay(5);
    window->updateWindow();
    // Slot 2 is the third. Digits are 28 wide with a spacing of -2, so its centre is 2 * 26 + 14 =
    // 66.
    EXPECT_EQ(window->getDisplay()->getDigitSprite(2)->getPositionX(), 66.0f);
}

TEST_F(WidgetStatusWindowTest, GoldCounterShowsTheGoldAtOnceAndItsLowestFiveDigits)
{
    // Saved before create, because the first check runs without updateWindow and expects the new
    // window to show the gold already.
    setting().saveGold(4321);
    engine::RefPtr<GoldWindow> window = GoldWindow::create(setting());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownDigits(*window->getDisplay()), "4321");
    const CounterCase cases[] = {{99999, "99999"}, {100000, "00000"}, {123456, "23456"}};
    for (const CounterCase& c : cases) {
        setting().saveGold(c.saved);
        window->updateWindow();
        EXPECT_EQ(shownDigits(*window->getDisplay()), c.shown) << "gold " << c.saved;
    }
}

TEST_F(WidgetStatusWindowTest, WaveCounterShowsOnlyUnitsDigits)
{
    engine::RefPtr<WaveWindow> window = WaveWindow::create();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shownDigits(*window->getDisplayA()), "0");
    EXPECT_EQ(shownDigits(*window->getDisplayB()), "0");
    window->updateWindow(5, 3);
    EXPECT_EQ(shownDigits(*window->getDisplayA()), "5");
    EXPECT_EQ(shownDigits(*window->getDisplayB()), "3");
    // Each display has a single digit, so 12 leaves 2 and 10 leaves 0. Display A takes the first
    // argument and B the second.
    window->updateWindow(12, 10);
    EXPECT_EQ(shownDigits(*window->getDisplayA()), "2");
    EXPECT_EQ(shownDigits(*window->getDisplayB()), "0");
}

TEST_F(WidgetStatusWindowTest, CountersStandOnTheirFramePictures)
{
    engine::RefPtr<DayWindow> day = DayWindow::create(setting());
    engine::RefPtr<GoldWindow> gold = GoldWindow::create(setting());
    engine::RefPtr<WaveWindow> wave = WaveWindow::create();
    // One expected layout: the counter node, its number display, the picture the display stands
    // on, and the display's x and digit count.
    struct Display {
        const char* name;
        engine::Node* counter;
        CustomInterger* display;
        const char* frame;
        float x;
        int digits;
    };
    // Both wave displays name the same picture, with B to the left of A: x 10 against 54.
    const Display displays[] = {
        {"day", day.get(), day->getDisplay(), "w_day.png", 10, 3},
        {"gold", gold.get(), gold->getDisplay(), "w_gold.png", 10, 5},
        {"wave A", wave.get(), wave->getDisplayA(), "wave.png", 54, 1},
        {"wave B", wave.get(), wave->getDisplayB(), "wave.png", 10, 1},
    };
    for (const Display& d : displays) {
        SCOPED_TRACE(d.name);
        auto* frame = dynamic_cast<engine::Sprite*>(d.display->getParent());
        // Stops the whole test if the display's parent is not a sprite, since the checks below
        // dereference it.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getParent(), d.counter);
        EXPECT_EQ(frame->getTexture()->getName(), d.frame);
        EXPECT_EQ(frame->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(frame->getPosition(), engine::Vec2(0.0f, 0.0f));
        EXPECT_EQ(d.display->getPosition(), engine::Vec2(d.x, 28.0f));
        // Checks the order within the frame sprite, as the display is its child and not a child of
        // the counter.
        EXPECT_EQ(d.display->getZOrder(), 2);
        EXPECT_EQ(d.display->getDigitCount(), d.digits);
        EXPECT_EQ(d.display->getDigitSpacing(), -2);
    }
}

TEST_F(WidgetStatusWindowTest, StageCarriesTheBackgroundBelowItsOriginAndIsShared)
{
    engine::RefPtr<Stage> first = Stage::create();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Stage::sharedInstance(), first.get());
    ASSERT_EQ(first->getChildrenCount(), 1u);
    auto* background = dynamic_cast<engine::Sprite*>(first->getChildren()[0].get());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getTexture()->getName(), "bg.png");
    EXPECT_EQ(background->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    // With its anchor at the lower left corner, the picture starts 808 below the stage's origin.
    EXPECT_EQ(background->getPosition(), engine::Vec2(0.0f, -808.0f));
    // The first stage is still held here, so the shared instance has to switch to the newest stage
    // without waiting for the old one to go.
    engine::RefPtr<Stage> second = Stage::create();
    EXPECT_EQ(Stage::sharedInstance(), second.get());
}

}  // namespace
