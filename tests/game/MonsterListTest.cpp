// The monster book driven by taps at design points: covers of kinds not met, descriptions of
// met kinds, turning the pages.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/story/MonsterList.h"

namespace {

// The book at its place on the main screen; its 400 x 480 pages then start at (120, 320).
constexpr float kFrameLeft = 120.0f;
// Together with kFrameLeft this is the lower left corner of the pages in design points; y grows
// upwards, so the header near 444 is above the rows of kinds.
constexpr float kFrameBottom = 320.0f;

// Kind 0-35 on its own page.
engine::Vec2 kindPoint(int kind)
{
    // Four kinds to a row, rows going down. Kind 17 gives j = 5, so column 1 and row 1: x = 120 +
    // 64 + 90 = 274 and y = 320 + 350 - 135 = 535.
    const int j = kind % MonsterList::kKindsPerPage;
    return {kFrameLeft + 64.0f + 90.0f * static_cast<float>(j % 4),
            kFrameBottom + 350.0f - 135.0f * static_cast<float>(j / 4)};
}

// Header buttons of every page: slots 0 and 1 turn to the other pages, slot 2 closes.
engine::Vec2 headerPoint(int slot)
{
    return {kFrameLeft + 250.0f + 55.0f * static_cast<float>(slot), kFrameBottom + 444.0f};
}

// Outside the pages, which span x 120 to 520 and y 320 to 800, so a tap here hits no kind and no
// header button.
const engine::Vec2 kFarCorner(620.0f, 20.0f);

class MonsterListTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // A full-screen menu behind the book, as the main screen's menus are.
        addProbe(-129, behind_);

        // A fatal failure in SetUp makes googletest skip the test body, so the tests use book_
        // without a null check.
        book_ = MonsterList::create(setting());
        ASSERT_NE(book_, nullptr);
        // The centre of the 400 x 480 pages: 120 + 200 and 320 + 240. Moving the book means
        // changing kFrameLeft and kFrameBottom too.
        book_->setPosition(320.0f, 560.0f);
        book_->setVisible(false);
        scene().addChild(book_, 44);
    }

    // As the book in the living quarters does, after the battles have left their flags.
    void openBook(const std::vector<int>& met = {})
    {
        // Flags are saved before openWindow(), which takes the covers from them. Flags are only
        // added here, so a later openBook() without kinds keeps those set earlier in the test.
        for (int kind : met) {
            setting().saveCheckMonster(kind, true);
        }
        book_->setVisible(true);
        book_->openWindow();
        forgetRecords();
    }

    void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    // Turns to the page with taps on the header, as a player would.
    void turnTo(int page)
    {
        if (book_->getCurrentPage() == page) {
            return;
        }
        // The slots list the other two pages in ascending order, skipping the current one. From
        // page 2, page 1 is slot 0 and page 3 is slot 1. The current page has no slot, hence the
        // early return.
        const int slot = page < book_->getCurrentPage() ? page - 1 : page - 2;
        tap(headerPoint(slot));
        // Drops the sound of the turn and whatever was logged before it, so a test must read the
        // sounds it cares about before turning.
        takeAudio();
    }

    // Counts the closer as well, so false means that every description and the closer are hidden;
    // true does not tell which of them is showing.
    bool anyDescriptionOpen() const
    {
        for (int kind = 0; kind < MonsterList::kKindCount; ++kind) {
            if (book_->getDescription(kind)->isVisible()) {
                return true;
            }
        }
        return book_->getDescriptionCloser()->isVisible();
    }

    // Pages are numbered from 1. A result of 1 beside a visible expected page proves that the page
    // left behind was hidden.
    int visiblePages() const
    {
        int count = 0;
        for (int page = 1; page <= MonsterList::kPageCount; ++page) {
            count += book_->getPage(page)->isVisible() ? 1 : 0;
        }
        return count;
    }

    MonsterList* book_ = nullptr;  // owned by the scene
    // Counted up by the probe behind the book; it stays 0 while no tap gets through to the menu
    // there.
    int behind_ = 0;
};

TEST_F(MonsterListTest, OnANewGameEveryKindIsCoveredAndNoKindReacts)
{
    openBook();
    EXPECT_EQ(book_->getCurrentPage(), 1);
    for (int page = 1; page <= MonsterList::kPageCount; ++page) {
        turnTo(page);
        for (int j = 0; j < MonsterList::kKindsPerPage; ++j) {
            const int kind = (page - 1) * MonsterList::kKindsPerPage + j;
            EXPECT_TRUE(book_->getCoverMark(kind)->isVisible()) << "kind " << kind;
            tap(kindPoint(kind));
            EXPECT_FALSE(anyDescriptionOpen()) << "kind " << kind;
        }
    }
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_EQ(behind_, 0);
}

TEST_F(MonsterListTest, AKindMetInABattleIsUncoveredAndOpensItsDescription)
{
    openBook({13});
    turnTo(2);
    ASSERT_TRUE(book_->getPage(2)->isVisible());
    for (int kind = 0; kind < MonsterList::kKindCount; ++kind) {
        // The marks of hidden pages are checked too, so isVisible() has to answer for the mark
        // itself and not for the page it is on.
        EXPECT_EQ(book_->getCoverMark(kind)->isVisible(), kind != 13) << "kind " << kind;
    }

    tap(kindPoint(12));
    EXPECT_FALSE(anyDescriptionOpen()) << "kind 12 beside it has not been met";
    tap(kindPoint(13));
    EXPECT_TRUE(book_->getDescription(13)->isVisible());
    EXPECT_TRUE(book_->getDescriptionCloser()->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});

    tap(kFarCorner);
    EXPECT_FALSE(anyDescriptionOpen());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    EXPECT_TRUE(book_->isVisible());
}

TEST_F(MonsterListTest, TheFirstAndLastKindOfEveryPageOpenWhenMet)
{
    openBook({0, 11, 12, 23, 24, 35});
    for (int kind : {0, 11, 12, 23, 24, 35}) {
        turnTo(kind / MonsterList::kKindsPerPage + 1);
        tap(kindPoint(kind));
        EXPECT_TRUE(book_->getDescription(kind)->isVisible()) << "kind " << kind;
        // The description has to be closed before the next turnTo(), because the closer lies over
        // the header and would take the tap.
        tap(kFarCorner);
        EXPECT_FALSE(anyDescriptionOpen()) << "kind " << kind;
    }
}

struct PageCase {
    int from;
    int slot;
    int to;
};

// googletest prints the parameter of a failing case through this operator, which it finds because
// it shares a namespace with PageCase.
std::ostream& operator<<(std::ostream& out, const PageCase& c)
{
    return out << "page " << c.from << " slot " << c.slot;
}

class MonsterListPageTest : public MonsterListTest,
                            public ::testing::WithParamInterface<PageCase> {};

TEST_P(MonsterListPageTest, HeaderButtonsTurnToTheOtherPagesInOrder)
{
    const PageCase c = GetParam();
    openBook();
    turnTo(c.from);
    // turnTo() uses the same header buttons, so a wrong starting page stops the case here before
    // it can be blamed on the tapped slot.
    ASSERT_EQ(book_->getCurrentPage(), c.from);

    tap(headerPoint(c.slot));
    EXPECT_EQ(book_->getCurrentPage(), c.to);
    EXPECT_TRUE(book_->getPage(c.to)->isVisible());
    EXPECT_EQ(visiblePages(), 1);
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_1.wav"});
    EXPECT_TRUE(book_->isVisible());
}

// All three starting pages with both turning slots; slot 2 closes the book and has its own test.
INSTANTIATE_TEST_SUITE_P(Pages, MonsterListPageTest,
                         ::testing::Values(PageCase{1, 0, 2}, PageCase{1, 1, 3}, PageCase{2, 0, 1},
                                           PageCase{2, 1, 3}, PageCase{3, 0, 1},
                                           PageCase{3, 1, 2}));

TEST_F(MonsterListTest, EveryPageClosesTheBookAndReopeningKeepsThePage)
{
    for (int page = 1; page <= MonsterList::kPageCount; ++page) {
        openBook();
        turnTo(page);
        tap(headerPoint(2));
        EXPECT_FALSE(book_->isVisible()) << "page " << page;
        EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});

        openBook();
        EXPECT_EQ(book_->getCurrentPage(), page);
        EXPECT_TRUE(book_->getPage(page)->isVisible());
        EXPECT_EQ(visiblePages(), 1);
    }
    EXPECT_EQ(behind_, 0);
}

class MonsterListOpenDescriptionTest : public MonsterListTest,
                                       public ::testing::WithParamInterface<engine::Vec2> {};

TEST_P(MonsterListOpenDescriptionTest, ATapAnywhereOnlyClosesTheDescription)
{
    // Kind 5 is met as well, so a tap on it would open its description if it got past the closer.
    openBook({0, 5});
    tap(kindPoint(0));
    ASSERT_TRUE(book_->getDescription(0)->isVisible());
    takeAudio();

    tap(GetParam());
    EXPECT_FALSE(anyDescriptionOpen());
    EXPECT_EQ(book_->getCurrentPage(), 1) << "the header lies under the description closer";
    EXPECT_TRUE(book_->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
}

// Apart from the far corner, each point has an action of its own when no description is open:
// showing a kind, turning the page or closing the book.
INSTANTIATE_TEST_SUITE_P(Points, MonsterListOpenDescriptionTest,
                         ::testing::Values(kindPoint(5), kindPoint(0), headerPoint(0),
                                           headerPoint(2), kFarCorner));

TEST_F(MonsterListTest, ReopeningHidesAnOpenDescriptionAndReadsTheFlagsAgain)
{
    openBook({3});
    tap(kindPoint(3));
    ASSERT_TRUE(book_->getDescription(3)->isVisible());
    // Saved while the book is open; openBook() then gets no kinds, so the cover of kind 4 can only
    // go by openWindow() reading the flags afresh.
    setting().saveCheckMonster(4, true);
    openBook();
    EXPECT_FALSE(book_->getDescription(3)->isVisible());
    EXPECT_FALSE(book_->getCoverMark(4)->isVisible());
}

}  // namespace
