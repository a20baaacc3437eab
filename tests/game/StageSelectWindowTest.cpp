// The stage select window tapped at design points: opening on a chapter's page, selecting
// released rows, switching pages and closing.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/story/StageSelectWindow.h"

namespace {

// The window at its place on the main screen; a 400 x 480 page then starts at (120, 420).
constexpr float kPageLeft = 120.0f;
// Both values follow from the window position (320, 660) given in SetUp: half the page size to the
// left and down is 320 - 200 = 120 and 660 - 240 = 420. Moving the window there means changing
// these as well.
constexpr float kPageBottom = 420.0f;

// The index counts chapters from 0 across all pages, and the remainder by 10 gives the row,
// counted from the top. Index 12 is chapter 13 in row 2, so y = 420 + 396 - 80 = 736. The right
// page must already be open, as indexes 2, 12 and 22 give the same point.
engine::Vec2 rowPoint(int index)
{
    return {kPageLeft + 200.0f, kPageBottom + 396.0f - 40.0f * static_cast<float>(index % 10)};
}

// Page buttons, left to right: the two other pages, then close.
engine::Vec2 pageButtonPoint(int button)
{
    // Gives x = 370, 425 and 480. Where buttons 0 and 1 lead depends on the open page: from page 2
    // they go to pages 1 and 3.
    return {kPageLeft + 250.0f + 55.0f * static_cast<float>(button), kPageBottom + 444.0f};
}

class StageSelectTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because setting() and scene() are used right below.
        GameFixture::SetUp();
        window_ = StageSelectWindow::create(setting());
        ASSERT_NE(window_, nullptr);
        window_->setPosition(320.0f, 660.0f);
        scene().addChild(window_, 44);
    }

    // The released stage is saved before opening, since the window takes its covered rows from it.
    // Showing the window again matters after a close, which hides it. Records are dropped last, so
    // a test sees only what its own taps cause.
    void open(int releaseStage, int chapter)
    {
        setting().saveReleaseStage(releaseStage);
        window_->setVisible(true);
        window_->openWindow(chapter);
        forgetRecords();
    }

    void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    // The shown page 1-3, 0 for none or several.
    int shownPage() const
    {
        // Goes from 0 to the page number at the first visible page and to -1 at a second, where it
        // stays. Pages 1 and 2 both visible give 0, 1, -1, and the result is 0.
        int shown = 0;
        for (int page = 1; page <= 3; ++page) {
            if (window_->getPage(page)->isVisible()) {
                shown = shown == 0 ? page : -1;
            }
        }
        return shown < 0 ? 0 : shown;
    }

    // The page whose cursor shows, 0 for none or several.
    int cursorPage() const
    {
        // Counts as shownPage does, but over the cursors, so a page shown without its cursor can
        // be told apart.
        int shown = 0;
        for (int page = 1; page <= 3; ++page) {
            if (window_->getCursor(page)->isVisible()) {
                shown = shown == 0 ? page : -1;
            }
        }
        return shown < 0 ? 0 : shown;
    }

    StageSelectWindow* window_ = nullptr;  // owned by the scene
};

// Page and cursorY follow from the chapter: chapter 15 is row 4 of page 2, so 396 - 4 * 40 = 236.
struct OpenCase {
    int releaseStage;
    int chapter;
    int page;
    float cursorY;  // on its page
};

// GoogleTest uses this to print the parameter of a failing case in readable form.
std::ostream& operator<<(std::ostream& out, const OpenCase& c)
{
    return out << "released " << c.releaseStage << " open " << c.chapter;
}

class StageSelectOpenTest : public StageSelectTest,
                            public ::testing::WithParamInterface<OpenCase> {};

TEST_P(StageSelectOpenTest, ShowsThePageOfTheChapterWithItsCursor)
{
    const OpenCase& c = GetParam();
    // open() isn't used here because it would discard the log lines that openWindow writes, which
    // are checked at the end.
    setting().saveReleaseStage(c.releaseStage);
    takeLog();
    window_->openWindow(c.chapter);

    EXPECT_EQ(window_->getSelectedChapter(), c.chapter);
    EXPECT_EQ(shownPage(), c.page);
    EXPECT_EQ(cursorPage(), c.page);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_EQ(window_->getCursor(page)->getPosition(), engine::Vec2(20.0f, c.cursorY))
            << "every cursor moves to the row";
    }
    // Sheet i covers chapter i + 1. With 12 released, sheets 0 to 11 are hidden and chapter 13 is
    // the first covered one.
    for (int i = 0; i < StageSelectWindow::kChapterCount; ++i) {
        EXPECT_EQ(window_->getLockSheet(i)->isVisible(), i >= c.releaseStage)
            << "chapter " << i + 1;
    }
    // The number of lines counts as well: opening must log the released stage exactly 30 times.
    EXPECT_EQ(linesStartingWith(takeLog(), "releaseStage"),
              std::vector<std::string>(30, "releaseStage " + std::to_string(c.releaseStage)));
}

// Chapters 10 and 11 lie on either side of a page break. Chapter 31 is past the last row: it stays
// selected as 31, but page 3 opens with the cursor on its first row.
INSTANTIATE_TEST_SUITE_P(Chapters, StageSelectOpenTest,
                         ::testing::Values(OpenCase{1, 1, 1, 396.0f}, OpenCase{12, 10, 1, 36.0f},
                                           OpenCase{12, 11, 2, 396.0f}, OpenCase{30, 15, 2, 236.0f},
                                           OpenCase{25, 25, 3, 236.0f},
                                           OpenCase{30, 31, 3, 396.0f}));

TEST_F(StageSelectTest, ReleasedRowsSelectAndCoveredRowsDoNothing)
{
    open(12, 1);
    tap(rowPoint(4));
    EXPECT_EQ(window_->getSelectedChapter(), 5);
    EXPECT_EQ(window_->getCursor(1)->getPosition(), engine::Vec2(20.0f, 236.0f));
    EXPECT_EQ(cursorPage(), 1);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_1.wav"});

    tap(pageButtonPoint(0));  // to page 2: chapter 11 is released
    // Removes the page button's own sound, so the empty check below concerns the covered row
    // alone.
    forgetRecords();
    tap(rowPoint(12));
    EXPECT_EQ(window_->getSelectedChapter(), 11) << "chapter 13 is covered";
    EXPECT_TRUE(takeAudio().empty()) << "a covered row plays no sound";

    // Index 11 is chapter 12, the last released one, in row 1: 396 - 40 = 356.
    tap(rowPoint(11));
    EXPECT_EQ(window_->getSelectedChapter(), 12);
    EXPECT_EQ(window_->getCursor(2)->getPosition(), engine::Vec2(20.0f, 356.0f));
    EXPECT_EQ(cursorPage(), 2);
}

// The selected value is the first chapter of the new page if that page is reached, otherwise
// openChapter unchanged.
struct PageCase {
    int releaseStage;
    int openChapter;
    int button;  // 0 or 1 on the open page
    int page;    // the page it leads to
    int selected;
};

std::ostream& operator<<(std::ostream& out, const PageCase& c)
{
    return out << "released " << c.releaseStage << " from chapter " << c.openChapter << " button "
               << c.button;
}

class StageSelectPageTest : public StageSelectTest,
                            public ::testing::WithParamInterface<PageCase> {};

TEST_P(StageSelectPageTest, PageButtonsLeadToTheOtherPages)
{
    const PageCase& c = GetParam();
    open(c.releaseStage, c.openChapter);
    tap(pageButtonPoint(c.button));

    EXPECT_EQ(shownPage(), c.page);
    EXPECT_EQ(window_->getSelectedChapter(), c.selected);
    // A page is reached once its first chapter is released: 1, 11 or 21. With 15 released, page 3
    // needs 21, so it opens without a cursor and chapter 15 stays selected.
    const bool reached = c.releaseStage >= (c.page - 1) * 10 + 1;
    EXPECT_EQ(cursorPage(), reached ? c.page : 0);
    if (reached) {
        EXPECT_EQ(window_->getCursor(c.page)->getPosition(), engine::Vec2(20.0f, 396.0f));
    }
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_1.wav"});
    EXPECT_TRUE(window_->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, StageSelectPageTest,
    ::testing::Values(PageCase{30, 1, 0, 2, 11}, PageCase{30, 1, 1, 3, 21},
                      PageCase{30, 15, 0, 1, 1}, PageCase{30, 15, 1, 3, 21},
                      PageCase{30, 25, 0, 1, 1}, PageCase{25, 25, 1, 2, 11},
                      // Not reached: no cursor, the selection stays where it was.
                      PageCase{1, 1, 0, 2, 1}, PageCase{1, 1, 1, 3, 1}, PageCase{5, 5, 0, 2, 5},
                      PageCase{15, 15, 1, 3, 15}));

TEST_F(StageSelectTest, TheSelectionSurvivesAVisitToAnUnreachedPage)
{
    open(5, 1);
    tap(rowPoint(3));
    tap(pageButtonPoint(1));  // page 3
    // Page 1 is reached, so returning to it selects chapter 1 in place of the chapter 4 that was
    // kept on page 3.
    tap(pageButtonPoint(0));  // back to page 1: its first chapter is selected
    EXPECT_EQ(shownPage(), 1);
    EXPECT_EQ(window_->getSelectedChapter(), 1);

    tap(rowPoint(3));
    tap(pageButtonPoint(0));  // page 2, not reached
    EXPECT_EQ(window_->getSelectedChapter(), 4);
    EXPECT_EQ(cursorPage(), 0);
}

TEST_F(StageSelectTest, TheCloseButtonOfEveryPageHidesTheWindow)
{
    // The first chapter of each page, so the close button is tried once on all three.
    for (int chapter : {1, 11, 21}) {
        SCOPED_TRACE(chapter);
        open(30, chapter);
        tap(pageButtonPoint(2));
        EXPECT_FALSE(window_->isVisible());
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    }
}

TEST_F(StageSelectTest, TapsBesideTheButtonsChangeNothing)
{
    // Chapter 7 isn't the first of its page, so a stray jump to the first row would show up.
    open(30, 7);
    tap({20.0f, 20.0f});
    // In the strip of the page buttons, but left of the first one, which is centred at x = 370.
    tap({320.0f, 880.0f});  // on the page, above the rows
    EXPECT_EQ(window_->getSelectedChapter(), 7);
    EXPECT_EQ(shownPage(), 1);
    EXPECT_TRUE(takeAudio().empty());
}

}  // namespace
