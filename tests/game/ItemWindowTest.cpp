// The item window driven by taps at design points: stock marks, the detail view, closing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ShownNumber.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/ItemWindow.h"

namespace {

using gametest::shownNumber;

// The window at its place on the main screen; its 400 x 480 frame then starts at (120, 320).
constexpr float kFrameLeft = 120.0f;
constexpr float kFrameBottom = 320.0f;

// Items fill rows of four, left to right, with each next row 135 lower. Item 5 gives column 1 and
// row 1, so x = 120 + 64 + 90 = 274 and y = 320 + 365 - 135 = 550.
engine::Vec2 itemPoint(int item)
{
    return {kFrameLeft + 64.0f + 90.0f * static_cast<float>(item % 4),
            kFrameBottom + 365.0f - 135.0f * static_cast<float>(item / 4)};
}

// Works out to (482, 762), inside the frame's top right corner.
const engine::Vec2 kClosePoint(kFrameLeft + 362.0f, kFrameBottom + 442.0f);
// Lies left of and below the frame, so a tap here hits the screen outside the window.
const engine::Vec2 kFarCorner(20.0f, 20.0f);

class ItemWindowTest : public gametest::GameFixture {
protected:
    // The base SetUp has to run first, since the lines after it use its scene and settings. If
    // create fails, the ASSERT ends SetUp and gtest skips the test body, so no test dereferences a
    // null window_.
    void SetUp() override
    {
        GameFixture::SetUp();
        // A full-screen menu behind the window, as the main screen's menus are.
        addProbe(-129, behind_);

        window_ = ItemWindow::create(setting());
        ASSERT_NE(window_, nullptr);
        window_->setPosition(320.0f, 560.0f);
        window_->setVisible(false);
        scene().addChild(window_, 44);
    }

    // As the second treasure chest does, after the stock has been set.
    void openWith(const std::vector<std::pair<int, int>>& counts)
    {
        // Counts go into the settings before openWindow. An item not listed keeps whatever count
        // the settings already hold.
        for (const auto& [item, count] : counts) {
            setting().saveItemCount(item, count);
        }
        window_->openWindow();
        // Drops what opening recorded, so a later takeAudio holds only the sounds of the test's
        // own taps.
        forgetRecords();
    }

    void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    // True only when the picture and its closer are both visible. A false result does not show
    // that both are hidden, so the closing test checks each one separately.
    bool detailOpen() const
    {
        return window_->getDetailPicture()->isVisible() && window_->getDetailCloser()->isVisible();
    }

    ItemWindow* window_ = nullptr;  // owned by the scene
    // Raised by the probe for taps that get past the window; 0 means the window kept them.
    int behind_ = 0;
};

TEST_F(ItemWindowTest, OpensAndClosesWithTheCloseButton)
{
    openWith({});
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(window_->getDetailPicture()->isVisible());

    tap(kFarCorner);
    EXPECT_TRUE(window_->isVisible()) << "a tap beside the buttons is swallowed";
    EXPECT_EQ(behind_, 0);
    EXPECT_TRUE(takeAudio().empty());

    tap(kClosePoint);
    EXPECT_FALSE(window_->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    EXPECT_EQ(behind_, 0);

    tap(kFarCorner);
    EXPECT_EQ(behind_, 1) << "a closed window takes no taps";
}

// Item 7 held 10 times shows 0 and item 2 held 13 times shows 3, although both count as held.
struct StockCase {
    int item;
    int count;
    int shownCount;  // the units digit; unused when the item is not held
};

// gtest prints a parameter through this operator; without it a failing case would be listed as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const StockCase& c)
{
    return out << "item " << c.item << " held " << c.count;
}

class ItemWindowStockTest : public ItemWindowTest,
                            public ::testing::WithParamInterface<StockCase> {};

TEST_P(ItemWindowStockTest, EmptyItemsAreMarkedAndHeldItemsOpenTheirDetail)
{
    const StockCase c = GetParam();
    openWith({{c.item, c.count}});
    const bool held = c.count > 0;
    EXPECT_EQ(window_->getEmptyMark(c.item)->isVisible(), !held);
    EXPECT_EQ(window_->getItemButton(c.item)->isVisible(), held);

    // The same point is tapped in both cases. With no stock the button is hidden, so the tap must
    // leave the detail closed and make no sound.
    tap(itemPoint(c.item));
    if (!held) {
        EXPECT_FALSE(detailOpen());
        EXPECT_TRUE(takeAudio().empty());
        EXPECT_TRUE(window_->isVisible());
        return;
    }
    EXPECT_TRUE(detailOpen());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
    // Picture files count from 1 while items count from 0, so item 7 needs w_item_8.png.
    EXPECT_EQ(window_->getDetailPicture()->getTexture()->getName(),
              "w_item_" + std::to_string(c.item + 1) + ".png");
    EXPECT_EQ(shownNumber(window_->getCountDisplay()), c.shownCount);
    EXPECT_EQ(setting().loadItemCount(c.item), c.count) << "looking never spends an item";
}

INSTANTIATE_TEST_SUITE_P(Items, ItemWindowStockTest,
                         ::testing::Values(StockCase{0, 0, 0}, StockCase{11, 0, 0},
                                           StockCase{0, 1, 1}, StockCase{5, 3, 3},
                                           StockCase{11, 4, 4}, StockCase{7, 10, 0},
                                           StockCase{2, 13, 3}));

TEST_F(ItemWindowTest, EveryItemShowsItsOwnStockAfterReopening)
{
    openWith({{1, 2}, {8, 1}});
    for (int item = 0; item < ItemWindow::kItemCount; ++item) {
        const bool held = item == 1 || item == 8;
        EXPECT_EQ(window_->getEmptyMark(item)->isVisible(), !held) << "item " << item;
        EXPECT_EQ(window_->getItemButton(item)->isVisible(), held) << "item " << item;
    }
    setting().saveItemCount(1, 0);
    // The window is still open here. The second openWindow has to read the stock again, which
    // turns item 1 from held (2) to empty.
    window_->openWindow();
    EXPECT_TRUE(window_->getEmptyMark(1)->isVisible());
    EXPECT_FALSE(window_->getItemButton(1)->isVisible());
}

class ItemWindowDetailTapTest : public ItemWindowTest,
                                public ::testing::WithParamInterface<engine::Vec2> {};

// The detail of item 0 is open while the parameter's point is tapped. Item 1 is in stock too, so a
// tap leaking through to its button would open another detail and add a window.wav.
TEST_P(ItemWindowDetailTapTest, AnyTapClosesTheDetailAndNothingElse)
{
    openWith({{0, 1}, {1, 2}});
    tap(itemPoint(0));
    ASSERT_TRUE(detailOpen());
    // Removes the sound of opening the detail, leaving the closing sound alone for the comparison
    // below.
    takeAudio();

    tap(GetParam());
    EXPECT_FALSE(window_->getDetailPicture()->isVisible());
    EXPECT_FALSE(window_->getDetailCloser()->isVisible());
    EXPECT_TRUE(window_->isVisible()) << "the close button lies under the detail closer";
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    EXPECT_EQ(behind_, 0);

    tap(itemPoint(1));
    EXPECT_TRUE(detailOpen()) << "after closing, the items react again";
}

INSTANTIATE_TEST_SUITE_P(Points, ItemWindowDetailTapTest,
                         ::testing::Values(itemPoint(1), itemPoint(0), kClosePoint, kFarCorner));

}  // namespace
