// The unit list driven by taps at design points: descriptions, and unlocking the special units
// for gold with the main gold counter following.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShownNumber.h"
#include "game/story/UnitList.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/GoldWindow.h"

namespace {

using gametest::shownNumber;

// The list at its place on the main screen; its 400 x 584 frame (and every description) then
// starts at (120, 268).
constexpr float kFrameLeft = 120.0f;
// The frame is centred on the list position (320, 560) set in SetUp, so its left edge is 320 - 200
// = 120 and its bottom is 560 - 292 = 268. If the list moves, both constants must move with it.
constexpr float kFrameBottom = 268.0f;

// Units sit four to a row, 90 apart, and y falls by 135 a row. The integer division happens before
// the cast, so it yields the row: unit 13 is column 1, row 3, at (274, 348).
engine::Vec2 unitPoint(int unit)
{
    return {kFrameLeft + 64.0f + 90.0f * static_cast<float>(unit % 4),
            kFrameBottom + 485.0f - 135.0f * static_cast<float>(unit / 4)};
}

const engine::Vec2 kClosePoint(kFrameLeft + 360.0f, kFrameBottom + 579.0f);
const engine::Vec2 kReleasePoint(kFrameLeft + 292.0f, kFrameBottom + 130.0f);
// Outside the frame, which spans x 120 to 520 and y 268 to 852, so a tap here hits no unit,
// release or close point.
const engine::Vec2 kFarCorner(20.0f, 1100.0f);

// Setting has a separate getter for each special unit, so this maps the enumerator to its getter
// and lets a test loop over the units. A value outside the four answers false.
bool isReleased(const Setting& setting, UnitList::Special unit)
{
    switch (unit) {
        case UnitList::kPrincess:
            return setting.isReleasePrincess();
        case UnitList::kGladiator:
            return setting.isReleaseGladiator();
        case UnitList::kSage:
            return setting.isReleaseSage();
        case UnitList::kBigBrave:
            return setting.isReleaseBigBrave();
    }
    return false;
}

class UnitListTest : public gametest::GameFixture {
protected:
    // The base fixture and startGame come first because the list is attached to the main layer and
    // its gold counter. If create fails, the ASSERT ends SetUp and googletest skips the test body,
    // so the tests use list_ unchecked.
    void SetUp() override
    {
        GameFixture::SetUp();
        startGame();
        list_ = UnitList::create(setting());
        ASSERT_NE(list_, nullptr);
        list_->setPosition(320.0f, 560.0f);
        list_->setVisible(false);
        // This is the same counter that shownGold reads, so a purchase made in the list can be
        // checked on the main screen.
        list_->setGoldCounter(game().screen().goldWindow.get());
        game().addChild(list_, 44);
    }

    // As the guest-list button does.
    void openList()
    {
        list_->setVisible(true);
        list_->openWindow();
        // Drops what opening recorded, so a later takeAudio holds only the sounds of taps made
        // after this point.
        forgetRecords();
    }

    void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    // Reads the digits on the counter and not the saved gold, so a counter left stale by a
    // purchase differs from setting().gold().
    int shownGold() const { return shownNumber(game().screen().goldWindow->getDisplay()); }

    // The unit's description alone is open.
    bool onlyDescriptionOpen(int unit) const
    {
        for (int u = 0; u < UnitList::kUnitCount; ++u) {
            // The one comparison catches both failures: another description being visible, and the
            // wanted one being hidden.
            if (list_->getDescription(u)->isVisible() != (u == unit)) {
                return false;
            }
        }
        return list_->getDescriptionCloser()->isVisible();
    }

    // Not the opposite of onlyDescriptionOpen: with two descriptions open this is true and the
    // other is false. A closer left visible on its own also counts as open.
    bool anyDescriptionOpen() const
    {
        for (int u = 0; u < UnitList::kUnitCount; ++u) {
            if (list_->getDescription(u)->isVisible()) {
                return true;
            }
        }
        return list_->getDescriptionCloser()->isVisible();
    }

    // Looks the layer up on each call and dereferences it unchecked, so it may be used only after
    // startGame.
    GameLayer& game() const { return *GameLayer::sharedInstance(); }

    UnitList* list_ = nullptr;  // owned by the main layer
};

TEST_F(UnitListTest, ThePrincessUnlocksWithExactlyItsPrice)
{
    setting().saveGold(1000);
    // Puts 1000 on the counter first, so the 0 checked after the purchase is a real change and not
    // a leftover.
    game().screen().goldWindow->updateWindow();
    openList();
    tap(unitPoint(12));
    ASSERT_TRUE(onlyDescriptionOpen(12));
    EXPECT_TRUE(list_->getReleaseButton(UnitList::kPrincess)->isVisible());
    // Discards the sound of the description opening; the check after the purchase compares the
    // whole list of sounds.
    takeAudio();

    tap(kReleasePoint);
    EXPECT_EQ(setting().gold(), 0);
    EXPECT_EQ(shownGold(), 0) << "the main gold counter follows the purchase";
    EXPECT_TRUE(setting().isReleasePrincess());
    EXPECT_FALSE(list_->getReleaseButton(UnitList::kPrincess)->isVisible());
    EXPECT_FALSE(list_->getLockMark(UnitList::kPrincess)->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect buy.wav"});
    EXPECT_TRUE(onlyDescriptionOpen(12)) << "the description stays until the next tap";

    // The reloaded setting comes from the save record, so this fails if the purchase changed the
    // flag in memory only.
    EXPECT_TRUE(Setting::reloadForTesting()->isReleasePrincess()) << "the unlock is saved";
}

TEST_F(UnitListTest, OneGoldShortOfThePrincessIsRefused)
{
    // One below the price of 1000, the largest amount that must still be refused.
    setting().saveGold(999);
    game().screen().goldWindow->updateWindow();
    openList();
    tap(unitPoint(12));
    takeAudio();

    tap(kReleasePoint);
    EXPECT_EQ(setting().gold(), 999);
    EXPECT_EQ(shownGold(), 999);
    EXPECT_FALSE(setting().isReleasePrincess());
    EXPECT_TRUE(list_->getReleaseButton(UnitList::kPrincess)->isVisible());
    EXPECT_TRUE(list_->getLockMark(UnitList::kPrincess)->isVisible());
    EXPECT_TRUE(list_->getShortageNote()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect boo.wav"});

    // With a description open, this tap goes to the closer, which has to take the shortage note
    // away as well.
    tap(kFarCorner);
    EXPECT_FALSE(anyDescriptionOpen());
    EXPECT_FALSE(list_->getShortageNote()->isVisible()) << "the note goes with its description";
    EXPECT_FALSE(Setting::reloadForTesting()->isReleasePrincess());
}

// One purchase attempt: the gold held before the tap, whether the unit is sold, and the gold left.
// A refused attempt leaves goldAfter equal to gold.
struct ReleaseCase {
    UnitList::Special unit;
    std::int32_t gold;
    bool bought;
    std::int32_t goldAfter;
};

// googletest prints the parameter with this when a case fails. It has to stay in the namespace of
// ReleaseCase to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const ReleaseCase& c)
{
    return out << "special unit " << c.unit << " with " << c.gold << " gold";
}

class UnitListReleaseTest : public UnitListTest,
                            public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(UnitListReleaseTest, EachSpecialUnitHasItsPriceAndItsFlag)
{
    const ReleaseCase c = GetParam();
    setting().saveGold(c.gold);
    game().screen().goldWindow->updateWindow();
    openList();
    // Special values count from kFirstSpecialUnit, while the buttons and descriptions are numbered
    // over all units, hence the sum.
    tap(unitPoint(UnitList::kFirstSpecialUnit + c.unit));
    ASSERT_TRUE(onlyDescriptionOpen(UnitList::kFirstSpecialUnit + c.unit));
    takeAudio();

    tap(kReleasePoint);
    EXPECT_EQ(setting().gold(), c.goldAfter);
    EXPECT_EQ(shownGold(), c.goldAfter);
    EXPECT_EQ(takeAudio(),
              std::vector<std::string>{c.bought ? "playEffect buy.wav" : "playEffect boo.wav"});
    // Looks at all four special units, so a purchase that sets a neighbour's flag or clears its
    // lock also fails. The loop needs the enumerators to be consecutive from kPrincess to
    // kBigBrave.
    for (int other = UnitList::kPrincess; other <= UnitList::kBigBrave; ++other) {
        const auto unit = static_cast<UnitList::Special>(other);
        const bool unlocked = c.bought && unit == c.unit;
        EXPECT_EQ(isReleased(setting(), unit), unlocked) << "special unit " << other;
        EXPECT_EQ(list_->getLockMark(unit)->isVisible(), !unlocked) << "special unit " << other;
        // Checked for the other units too, although only the description of c.unit is open.
        EXPECT_EQ(list_->getReleaseButton(unit)->isVisible(), !unlocked)
            << "special unit " << other;
    }
    EXPECT_EQ(list_->getShortageNote()->isVisible(), !c.bought);
}

// Each unit is tried with exactly its price and with one gold less: 1000, 3000, 6000 and 9999. The
// last case pays from a larger sum and keeps the rest, 12345 - 9999 = 2346.
INSTANTIATE_TEST_SUITE_P(Prices, UnitListReleaseTest,
                         ::testing::Values(ReleaseCase{UnitList::kPrincess, 1000, true, 0},
                                           ReleaseCase{UnitList::kPrincess, 999, false, 999},
                                           ReleaseCase{UnitList::kGladiator, 3000, true, 0},
                                           ReleaseCase{UnitList::kGladiator, 2999, false, 2999},
                                           ReleaseCase{UnitList::kSage, 6000, true, 0},
                                           ReleaseCase{UnitList::kSage, 5999, false, 5999},
                                           ReleaseCase{UnitList::kBigBrave, 9999, true, 0},
                                           ReleaseCase{UnitList::kBigBrave, 9998, false, 9998},
                                           ReleaseCase{UnitList::kBigBrave, 12345, true, 2346}));

TEST_F(UnitListTest, AnUnlockedUnitShowsNoLockAndNoReleaseButtonOnTheNextOpen)
{
    // Enough for the gladiator at 3000, leaving the 2000 that is checked at the end.
    setting().saveGold(5000);
    openList();
    tap(unitPoint(13));
    tap(kReleasePoint);
    ASSERT_TRUE(setting().isReleaseGladiator());
    // The description has to go first: while it is open, its closer takes the tap meant for the
    // close button.
    tap(kFarCorner);
    tap(kClosePoint);
    ASSERT_FALSE(list_->isVisible());

    // A later run: the list is rebuilt from the save record.
    Setting::reloadForTesting();
    openList();
    EXPECT_FALSE(list_->getLockMark(UnitList::kGladiator)->isVisible());
    EXPECT_TRUE(list_->getLockMark(UnitList::kPrincess)->isVisible());
    tap(unitPoint(13));
    ASSERT_TRUE(onlyDescriptionOpen(13));
    EXPECT_FALSE(list_->getReleaseButton(UnitList::kGladiator)->isVisible());
    takeAudio();

    // The release button is hidden now, so the same point has to act like any other spot outside
    // it.
    tap(kReleasePoint);
    EXPECT_EQ(setting().gold(), 2000) << "an unlocked unit is not sold twice";
    EXPECT_FALSE(anyDescriptionOpen()) << "the tap fell to the description closer";
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
}

TEST_F(UnitListTest, EveryUnitButtonOpensItsOwnDescription)
{
    openList();
    for (int unit = 0; unit < UnitList::kUnitCount; ++unit) {
        tap(unitPoint(unit));
        EXPECT_TRUE(onlyDescriptionOpen(unit)) << "unit " << unit;
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
        // Needed before the next round, because an open description would use up the tap on the
        // next unit's button.
        tap(kFarCorner);
        EXPECT_FALSE(anyDescriptionOpen()) << "unit " << unit;
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    }
}

class UnitListOpenDescriptionTest : public UnitListTest,
                                    public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(UnitListOpenDescriptionTest, ADescriptionStaysUntilATapAnywhereClosesIt)
{
    openList();
    tap(unitPoint(0));
    ASSERT_TRUE(onlyDescriptionOpen(0));
    takeAudio();

    tap(GetParam());
    EXPECT_FALSE(anyDescriptionOpen());
    EXPECT_TRUE(list_->isVisible()) << "the close button lies under the description closer";
    // Exactly one sound and no window.wav, so a unit button under the tapped point did not open
    // its description as well.
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
}

// The points cover other units' buttons, the button of the open unit itself, the list's close
// button and a spot outside the frame. None of them may act while the description is open.
INSTANTIATE_TEST_SUITE_P(Points, UnitListOpenDescriptionTest,
                         ::testing::Values(unitPoint(5), unitPoint(0), unitPoint(15), kClosePoint,
                                           kFarCorner));

TEST_F(UnitListTest, TheCloseButtonHidesTheListAndStrayTapsAreSwallowed)
{
    openList();
    // No description is open here, so the tap has nothing to close and must pass without a sound.
    tap(kFarCorner);
    EXPECT_TRUE(list_->isVisible());
    EXPECT_FALSE(anyDescriptionOpen());
    EXPECT_TRUE(takeAudio().empty());

    tap(kClosePoint);
    EXPECT_FALSE(list_->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
}

}  // namespace
