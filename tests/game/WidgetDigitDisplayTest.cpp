// The integer and decimal digit displays: which digits show, in which slots, and the frames
// they are cut from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "game/ui/CustomFloat.h"
#include "game/ui/CustomInterger.h"

namespace {

using gametest::GameFixture;

// Differs from every digit and also from the -2 of shownDigitOf(), so a hidden slot cannot be
// mistaken for an unknown frame.
constexpr int kHidden = -1;

// One sprite's expected state: its digit (or kHidden) and its x.
struct Slot {
    int digit;
    int x;
};

// A display's setup, the number given to it and the state expected of each sprite. With cells 28
// wide the first centre is at 14 and each next one is 28 + spacing further: at spacing -2 that
// gives 14, 40, 66, 92, 118.
struct IntegerCase {
    const char* name;
    int count;
    bool fixedWidth;
    int spacing;
    int value;
    std::vector<Slot> slots;  // left to right; x of a hidden sprite is checked too
};

// The digit whose frame the sprite shows, or -2 when it shows none of them.
template <class Display>
int shownDigitOf(const engine::Sprite& sprite, const Display& display)
{
    // Compares the sprite with each of the display's own frames, so the answer comes from what is
    // drawn and not from a stored number.
    for (int d = 0; d <= 9; ++d) {
        if (sprite.isFrameDisplayed(display.getDigitFrame(d))) {
            return d;
        }
    }
    return -2;
}

// The displays here are never added to a scene, so the RefPtr that each test holds is what keeps
// them alive.
class WidgetDigitDisplayTest : public GameFixture {
protected:
    static engine::RefPtr<CustomInterger> makeInteger(int count, bool fixedWidth, int spacing)
    {
        engine::RefPtr<CustomInterger> display = CustomInterger::create();
        display->prepareDigitCount(count, 28, 25, fixedWidth);
        // Set before any number is given, because spacing is applied when the digits are placed.
        display->setDigitSpacing(spacing);
        return display;
    }
};

TEST_F(WidgetDigitDisplayTest, IntegerPlacement)
{
    // Digits are taken from the right: 123456 in five places shows 23456, and 7 in three places
    // uses the last sprite. With fixedWidth false that same last sprite moves to the first place,
    // x 14, and the unused ones before it are hidden.
    const IntegerCase cases[] = {
        {"zero right-aligned in five",
         5,
         true,
         -2,
         0,
         {{kHidden, 14}, {kHidden, 40}, {kHidden, 66}, {kHidden, 92}, {0, 118}}},
        {"five digits fill five",
         5,
         true,
         -2,
         12345,
         {{1, 14}, {2, 40}, {3, 66}, {4, 92}, {5, 118}}},
        {"six digits keep the lowest five",
         5,
         true,
         -2,
         123456,
         {{2, 14}, {3, 40}, {4, 66}, {5, 92}, {6, 118}}},
        {"seven right-aligned in three", 3, true, -2, 7, {{kHidden, 14}, {kHidden, 40}, {7, 66}}},
        {"default spacing is -3", 3, true, -3, 45, {{kHidden, 14}, {4, 39}, {5, 64}}},
        {"inner zeros show", 3, true, -2, 100, {{1, 14}, {0, 40}, {0, 66}}},
        {"negative shows zero", 3, true, -2, -5, {{kHidden, 14}, {kHidden, 40}, {0, 66}}},
        {"left-aligned takes the first slot",
         3,
         false,
         -3,
         7,
         {{kHidden, 0}, {kHidden, 0}, {7, 14}}},
        {"left-aligned full", 3, false, -3, 100, {{1, 14}, {0, 39}, {0, 64}}},
        {"wide spacing", 2, true, 4, 98, {{9, 14}, {8, 46}}},
    };
    for (const IntegerCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<CustomInterger> display = makeInteger(c.count, c.fixedWidth, c.spacing);
        display->setNumber(c.value);
        // Fatal, because the loop below reads one sprite for each expected position.
        ASSERT_EQ(display->getDigitCount(), c.count);
        for (int i = 0; i < c.count; ++i) {
            SCOPED_TRACE("position " + std::to_string(i));
            const engine::Sprite& sprite = *display->getDigitSprite(i);
            const Slot& slot = c.slots[static_cast<std::size_t>(i)];
            EXPECT_EQ(sprite.isVisible(), slot.digit != kHidden);
            EXPECT_EQ(sprite.getPositionY(), 0.0f);
            // A left-aligned display leaves hidden positions where they were: unchecked here.
            if (c.fixedWidth || slot.digit != kHidden) {
                EXPECT_EQ(sprite.getPositionX(), static_cast<float>(slot.x));
            }
            if (slot.digit != kHidden) {
                EXPECT_EQ(shownDigitOf(sprite, *display), slot.digit);
            }
        }
    }
}

TEST_F(WidgetDigitDisplayTest, LeftAlignedHiddenPositionsAreNotMoved)
{
    engine::RefPtr<CustomInterger> display = makeInteger(3, false, -3);
    // Places the three sprites at 14, 39 and 64. The 7 that follows needs only the last one, which
    // moves to 14 while the hidden first sprite still stands there, so a position alone does not
    // tell which sprites show.
    display->setNumber(123);
    display->setNumber(7);
    EXPECT_EQ(display->getDigitSprite(0)->getPositionX(), 14.0f);
    EXPECT_EQ(display->getDigitSprite(1)->getPositionX(), 39.0f);
    EXPECT_EQ(display->getDigitSprite(2)->getPositionX(), 14.0f);
    EXPECT_EQ(shownDigits(*display), "7");
}

TEST_F(WidgetDigitDisplayTest, SpacingTakesEffectAtTheNextNumber)
{
    engine::RefPtr<CustomInterger> display = CustomInterger::create();
    EXPECT_EQ(display->getDigitSpacing(), -3);
    display->prepareDigitCount(2, 28, 25, true);
    display->setNumber(10);
    EXPECT_EQ(display->getDigitSprite(1)->getPositionX(), 39.0f);
    display->setDigitSpacing(-2);
    // Still 14 + 28 - 3 = 39: changing the spacing does not move digits already placed. The same
    // number has to be set again before the second one goes to 14 + 28 - 2 = 40, so setNumber()
    // may not skip a value that is unchanged.
    EXPECT_EQ(display->getDigitSprite(1)->getPositionX(), 39.0f);
    display->setNumber(10);
    EXPECT_EQ(display->getDigitSprite(1)->getPositionX(), 40.0f);
}

TEST_F(WidgetDigitDisplayTest, IntegerFramesAreCutAcrossTheSheet)
{
    engine::RefPtr<CustomInterger> display = makeInteger(1, true, -2);
    for (int d = 0; d < 10; ++d) {
        EXPECT_EQ(display->getDigitFrame(d)->getRect(), engine::Rect(28.0f * d, 0, 28, 25));
    }
    // The integer display has frames for the ten digits only; an index past them gives null.
    EXPECT_EQ(display->getDigitFrame(10), nullptr);
    // One batch on the sheet holds every digit.
    ASSERT_EQ(display->getChildrenCount(), 1u);
    // The single child is the batch, and its one child is the sprite of this one-digit display.
    EXPECT_EQ(display->getChildren()[0]->getChildrenCount(), 1u);
}

// Like IntegerCase, with a decimal point whose x is kept apart from the digits. showAll decides
// whether unused leading positions show zeros or are hidden and the rest packed to the left.
struct FloatCase {
    const char* name;
    bool showAll;
    float value;
    std::vector<Slot> slots;  // three integer digits, two decimals
    int pointX;
};

TEST_F(WidgetDigitDisplayTest, DecimalPlacement)
{
    // Digits are drawn at half the cell, 14 wide, so the centres start at 7 and step by 14. The
    // point stands 10 after the last integer digit and the first decimal 22 after it, packed or
    // not: 35 gives 45 and 57, 7 gives 17 and 29.
    const FloatCase cases[] = {
        {"1.5 with every position", true, 1.5f, {{0, 7}, {0, 21}, {1, 35}, {5, 57}, {0, 71}}, 45},
        {"truncated, not rounded", true, 2.999f, {{0, 7}, {0, 21}, {2, 35}, {9, 57}, {9, 71}}, 45},
        {"negative shows zero", true, -3.25f, {{0, 7}, {0, 21}, {0, 35}, {0, 57}, {0, 71}}, 45},
        {"longer than the field keeps the lowest digits",
         true,
         1234.5f,
         {{2, 7}, {3, 21}, {4, 35}, {5, 57}, {0, 71}},
         45},
        {"packed left without leading zeros",
         false,
         1.5f,
         {{kHidden, 0}, {kHidden, 0}, {1, 7}, {5, 29}, {0, 43}},
         17},
        {"packed left keeps a zero before the point",
         false,
         0.25f,
         {{kHidden, 0}, {kHidden, 0}, {0, 7}, {2, 29}, {5, 43}},
         17},
        {"packed left, two integer digits",
         false,
         42.0f,
         {{kHidden, 0}, {4, 7}, {2, 21}, {0, 43}, {0, 57}},
         31},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<CustomFloat> display = CustomFloat::create();
        // The expected positions belong to these default gaps, so a changed default is reported
        // here as well as through the shifted digits.
        EXPECT_EQ(display->getDecimalGap(), 16);
        EXPECT_EQ(display->getPointOffset(), 6);
        display->prepareDigitCount(3, 2, 28, 25, c.showAll);
        display->setNumber(c.value);
        ASSERT_EQ(display->getTotalCount(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("position " + std::to_string(i));
            const engine::Sprite& sprite = *display->getDigitSprite(i);
            const Slot& slot = c.slots[static_cast<std::size_t>(i)];
            EXPECT_EQ(sprite.isVisible(), slot.digit != kHidden);
            // Hidden positions are checked only for being hidden; the x in their rows is a filler.
            if (slot.digit != kHidden) {
                EXPECT_EQ(sprite.getPositionX(), static_cast<float>(slot.x));
                EXPECT_EQ(shownDigitOf(sprite, *display), slot.digit);
            }
        }
        // The point's sprite comes after the five digits and is not part of getTotalCount().
        const engine::Sprite& point = *display->getDigitSprite(5);
        EXPECT_TRUE(point.isVisible());
        EXPECT_EQ(point.getPositionX(), static_cast<float>(c.pointX));
        // Frame 10 follows the ten digits and is the decimal point.
        EXPECT_TRUE(point.isFrameDisplayed(display->getDigitFrame(10)));
    }
}

TEST_F(WidgetDigitDisplayTest, DecimalFramesAreCutAtHalfTheCell)
{
    engine::RefPtr<CustomFloat> display = CustomFloat::create();
    // An odd cell width, so that the rounding of the halves can be seen.
    display->prepareDigitCount(1, 1, 29, 25, true);
    // 29 / 2 = 14 wide, k * 29 / 2 from the left, 25 / 2 = 12 high: halving toward zero.
    EXPECT_EQ(display->getDigitFrame(0)->getRect(), engine::Rect(0, 0, 14, 12));
    // The multiplication comes before the halving: 3 * 29 / 2 = 43, whereas three widths of 14
    // would give 42.
    EXPECT_EQ(display->getDigitFrame(3)->getRect(), engine::Rect(43, 0, 14, 12));
    EXPECT_EQ(display->getDigitFrame(10)->getRect(), engine::Rect(145, 0, 14, 12));
    // Eleven frames exist here, the digits and the point, one more than in the integer display.
    EXPECT_EQ(display->getDigitFrame(11), nullptr);
}

}  // namespace
