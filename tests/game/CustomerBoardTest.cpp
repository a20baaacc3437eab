// The guest board: rows, portraits, captions, levels, gauges and the satisfaction for the
// parties it is filled with, including a party read from the save record.
#include <gtest/gtest.h>

#include <string>

#include "CharacterFixture.h"
#include "game/daycycle/GameLayer.h"
#include "game/inn/CustomerBoard.h"
#include "game/ui/CustomInterger.h"

namespace {

using Entries = CustomerBoard::MemberEntries;
// A seat with this kind is empty, and its row is hidden. It is not an end mark: the kinds filled
// in below lie on both sides of it, up to 17 and from 21 on.
constexpr int kEmpty = 20;

// Each test starts from a newly created board on stage, because GoogleTest builds a new fixture
// object for every test.
class CustomerBoardTest : public CharacterFixture {
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        board_ = onStage(CustomerBoard::create(setting()));
        // onStage only records a failure and hands a null pointer on. A fatal failure in SetUp
        // keeps GoogleTest from running the test body, so the tests use board_ without checking
        // it.
        ASSERT_NE(board_, nullptr);
    }

    // Which of the four cards shows, 1-4; 0 when none or several do.
    int shownCard() const
    {
        // 0 means none found yet, 1-4 the only one found, -1 more than one. With cards 2 and 4
        // visible it goes 0, 2, -1, and the result is 0; once at -1 it stays there.
        int card = 0;
        for (int count = 1; count <= 4; ++count) {
            if (board_->getBackground(count)->isVisible()) {
                card = card == 0 ? count : -1;
            }
        }
        return card < 0 ? 0 : card;
    }

    // True only when both marks show. A false result can still mean that one of them is visible,
    // so a test that wants them gone has to check each mark by itself.
    bool dashesShown() const
    {
        return board_->getDashMark(0)->isVisible() && board_->getDashMark(1)->isVisible();
    }

    // The scene keeps the board alive after onStage, so the fixture holds a plain pointer and does
    // not delete it.
    CustomerBoard* board_ = nullptr;
};

TEST_F(CustomerBoardTest, FreshBoardShowsPlaceholders)
{
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(board_->getRow(n)->isVisible());
        // Rows go down in steps of 100: row 0 lies at y -140, row 3 at y -440.
        EXPECT_EQ(board_->getRow(n)->getPosition(), engine::Vec2(-200.0f, -140.0f - 100.0f * n));
        EXPECT_EQ(pictureOf(board_->getPortrait(n)), "unit.png");
        EXPECT_EQ(board_->getPortrait(n)->getTextureRect(), engine::Rect(420, 0, 140, 100));
        EXPECT_EQ(pictureOf(board_->getCaption(n)), "job_1.png");
        EXPECT_EQ(shownDigits(*board_->getLevelDisplay(n)), "99");
    }
    EXPECT_FALSE(board_->getSatisfactionDisplay()->isVisible());
    EXPECT_EQ(shownDigits(*board_->getSatisfactionDisplay()), "99");
    EXPECT_TRUE(dashesShown());
    // Before any party is filled in, the card for four shows, matching the four visible
    // placeholder rows.
    EXPECT_EQ(shownCard(), 4);
}

TEST_F(CustomerBoardTest, VisibleRowsStackFromTheTopWithoutGaps)
{
    struct Case {
        const char* name;
        int kinds[4];
        int count;
        int rowOf[4];  // the row position of each member, -1 for a hidden row
    };
    // In "gaps", members 1 and 3 are present: member 1 moves up to row position 0 at y -140 and
    // member 3 to position 1 at y -240. The getters still take the member's own index, not the row
    // position.
    const Case cases[] = {
        {"full", {0, 2, 9, 16}, 4, {0, 1, 2, 3}},
        {"only slot 2", {kEmpty, kEmpty, 9, kEmpty}, 1, {-1, -1, 0, -1}},
        {"gaps", {kEmpty, 3, kEmpty, 7}, 2, {-1, 0, -1, 1}},
        {"back row empty", {1, 4, 11, kEmpty}, 3, {0, 1, 2, -1}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Entries entries{};
        for (int n = 0; n < 4; ++n) {
            // The first two values are the kind and the level. Levels 10 to 13 differ by seat, so
            // a level shown in another member's row would be noticed.
            entries[n] = {k.kinds[n], 10 + n, 0, 0, 0};
        }
        // The same board is filled again for each case, so rows hidden by one case must come back
        // in the next: "only slot 2" hides rows 1 and 3, and "gaps" needs both.
        board_->settingCutomerInfo(k.count, entries, 50);
        for (int n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            engine::Sprite* row = board_->getRow(n);
            EXPECT_EQ(row->isVisible(), k.rowOf[n] >= 0);
            if (k.rowOf[n] < 0) {
                continue;
            }
            EXPECT_EQ(row->getPosition(), engine::Vec2(-200.0f, -140.0f - 100.0f * k.rowOf[n]));
            // The sheet holds one strip of 100 for each kind, so kind 16 is cut at y 1600.
            EXPECT_EQ(board_->getPortrait(n)->getTextureRect(),
                      engine::Rect(420, 100.0f * k.kinds[n], 140, 100));
            EXPECT_EQ(pictureOf(board_->getCaption(n)),
                      "job_" + std::to_string(k.kinds[n]) + ".png");
            EXPECT_EQ(shownDigits(*board_->getLevelDisplay(n)), std::to_string(10 + n));
        }
        EXPECT_EQ(shownCard(), k.count);
    }
}

TEST_F(CustomerBoardTest, PrincessPartyTakesItsPortraitsFromTheSecondSheet)
{
    // Outside the battle too: the board shows every unit as itself.
    setting().setGameStatus(kStatusReception);
    // On the second sheet the strips count from kind 21: kind 21 is cut at y 0 and kind 25 at (25
    // - 21) * 100 = 400. The caption keeps the full number, job_25.png.
    board_->settingCutomerInfo(
        2,
        Entries{{{21, 5, 0, 0, 0}, {25, 5, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}}},
        50);
    EXPECT_EQ(pictureOf(board_->getPortrait(0)), "unit_2.png");
    EXPECT_EQ(board_->getPortrait(0)->getTextureRect(), engine::Rect(420, 0, 140, 100));
    EXPECT_EQ(pictureOf(board_->getPortrait(1)), "unit_2.png");
    EXPECT_EQ(board_->getPortrait(1)->getTextureRect(), engine::Rect(420, 400, 140, 100));
    EXPECT_EQ(pictureOf(board_->getCaption(1)), "job_25.png");
}

TEST_F(CustomerBoardTest, CountOutsideOneToFourKeepsTheCard)
{
    const Entries three{{{0, 1, 0, 0, 0}, {1, 1, 0, 0, 0}, {2, 1, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}}};
    board_->settingCutomerInfo(3, three, 50);
    ASSERT_EQ(shownCard(), 3);
    for (int count : {0, 5, -1}) {
        // The entries stay the same and only the count leaves the range, so the card is chosen by
        // the count argument and must remain the one set last.
        board_->settingCutomerInfo(count, three, 50);
        EXPECT_EQ(shownCard(), 3) << count;
    }
}

TEST_F(CustomerBoardTest, GaugesFollowTheExponent)
{
    struct Case {
        int exponent;
        float scale;
    };
    // The scale is (exponent - 40) * 0.0415, held between 0 and 0.83. Exponent 55 gives 15 *
    // 0.0415 = 0.6225; 61 would give 0.8715 and stops at 0.83.
    const Case cases[] = {
        {0, 0.0f},     {40, 0.0f},  {41, 0.0415f}, {50, 0.415f},
        {55, 0.6225f}, {60, 0.83f}, {61, 0.83f},   {200, 0.83f},
    };
    for (const Case& k : cases) {
        board_->setExponent(k.exponent);
        for (int n = 0; n < 4; ++n) {
            // One exponent drives the gauges of all four rows, and only their width changes.
            EXPECT_FLOAT_EQ(board_->getGauge(n)->getScaleX(), k.scale) << k.exponent;
            EXPECT_FLOAT_EQ(board_->getGauge(n)->getScaleY(), 1.0f);
        }
    }
}

TEST_F(CustomerBoardTest, DashesStandInForTheSatisfactionUntilOneIsSet)
{
    const Entries party{
        {{0, 3, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}, {kEmpty, 0, 0, 0, 0}}};
    // The last argument is the exponent, not the satisfaction: 50 fills the gauge to 0.415 while
    // the dashes stay.
    board_->settingCutomerInfo(1, party, 50);
    EXPECT_TRUE(dashesShown());
    EXPECT_FALSE(board_->getSatisfactionDisplay()->isVisible());
    EXPECT_FLOAT_EQ(board_->getGauge(0)->getScaleX(), 0.415f);

    board_->setSatisfaction(37);
    EXPECT_FALSE(board_->getDashMark(0)->isVisible());
    EXPECT_FALSE(board_->getDashMark(1)->isVisible());
    EXPECT_TRUE(board_->getSatisfactionDisplay()->isVisible());
    EXPECT_EQ(shownDigits(*board_->getSatisfactionDisplay()), "37");

    // The next party at the counter has no satisfaction yet.
    board_->settingCutomerInfo(1, party, 50);
    // Filling the board must also undo setSatisfaction, or the 37 of the previous party would
    // stand beside the new one.
    EXPECT_TRUE(dashesShown());
    EXPECT_FALSE(board_->getSatisfactionDisplay()->isVisible());
}

TEST_F(CustomerBoardTest, PortraitsCanBeRedrawnFromTheEntries)
{
    board_->settingCutomerInfo(
        4, Entries{{{6, 1, 0, 0, 0}, {13, 1, 0, 0, 0}, {22, 1, 0, 0, 0}, {17, 1, 0, 0, 0}}}, 50);
    // The fill has already drawn the right portraits. Without this loop the checks below would
    // pass even if changeCutomerImage did nothing.
    for (int n = 0; n < 4; ++n) {
        board_->frontStand(board_->getPortrait(n), 0);
    }
    // No entries are passed here, so the board has to remember those of its last fill.
    board_->changeCutomerImage();
    EXPECT_EQ(board_->getPortrait(0)->getTextureRect(), engine::Rect(420, 600, 140, 100));
    EXPECT_EQ(board_->getPortrait(1)->getTextureRect(), engine::Rect(420, 1300, 140, 100));
    EXPECT_EQ(pictureOf(board_->getPortrait(2)), "unit_2.png");
    EXPECT_EQ(board_->getPortrait(2)->getTextureRect(), engine::Rect(420, 100, 140, 100));
    EXPECT_EQ(board_->getPortrait(3)->getTextureRect(), engine::Rect(420, 1700, 140, 100));
}

// The battle party board reads the lodged party straight from the save record.
TEST_F(CustomerBoardTest, SavedPartyIsReadFromTheSaveRecord)
{
    const int party = 5;
    setting().formationParty(party);
    const int kinds[4] = {2, kEmpty, 24, 9};
    const int levels[4] = {12, 1, 7, 30};
    for (int m = 0; m < 4; ++m) {
        setting().savePartyMember(party, m, kinds[m]);
        setting().savePartyMemberLevel(party, m, levels[m]);
    }
    setting().savePartyExponent(party, 58);
    setting().savePartySatisfaction(party, 64);

    // The count is worked out from the record: seats 0, 2 and 3 are taken, which gives 3 and also
    // picks the card.
    EXPECT_EQ(board_->settingSavedParty(party), 3);

    EXPECT_EQ(shownCard(), 3);
    EXPECT_TRUE(board_->getRow(0)->isVisible());
    EXPECT_FALSE(board_->getRow(1)->isVisible());
    // Seat 1 is empty, so member 2 moves up to the second row position, -140 - 100 = -240.
    EXPECT_EQ(board_->getRow(2)->getPosition(), engine::Vec2(-200.0f, -240.0f));
    EXPECT_EQ(board_->getRow(3)->getPosition(), engine::Vec2(-200.0f, -340.0f));
    EXPECT_EQ(shownDigits(*board_->getLevelDisplay(0)), "12");
    EXPECT_EQ(shownDigits(*board_->getLevelDisplay(2)), "7");
    EXPECT_EQ(shownDigits(*board_->getLevelDisplay(3)), "30");
    EXPECT_EQ(pictureOf(board_->getPortrait(2)), "unit_2.png");
    EXPECT_EQ(board_->getPortrait(2)->getTextureRect(), engine::Rect(420, 300, 140, 100));
    EXPECT_EQ(pictureOf(board_->getCaption(3)), "job_9.png");
    // Exponent 58 gives (58 - 40) * 0.0415 = 0.747.
    EXPECT_FLOAT_EQ(board_->getGauge(0)->getScaleX(), 0.747f);
    // Unlike settingCutomerInfo, this way of filling the board shows a satisfaction at once,
    // because a saved party already has one.
    EXPECT_TRUE(board_->getSatisfactionDisplay()->isVisible());
    EXPECT_EQ(shownDigits(*board_->getSatisfactionDisplay()), "64");
    EXPECT_FALSE(board_->getDashMark(0)->isVisible());
}

}  // namespace
