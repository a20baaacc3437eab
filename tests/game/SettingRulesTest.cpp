// The inn's economy rules: room grade, price and assessment, upgrade and item prices, levels.
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <climits>

#include "SettingTestFixture.h"

namespace {

using ::testing::ElementsAre;

// Adds one helper to the shared fixture, so a test can set the five slots that make up a room's
// grade before it asks for the grade, the price or the assessment.
class SettingRulesTest : public SettingFixture {
protected:
    void furnish(int room, const std::array<int, 5>& grades)
    {
        for (int slot = 0; slot < 5; ++slot) {
            setting().saveInteriorGrade(room, slot, grades[static_cast<std::size_t>(slot)]);
        }
    }
};

TEST_F(SettingRulesTest, RoomGradeWeighsTheTopInteriorGradesMore)
{
    struct Case {
        std::array<int, 5> grades;
        int expected;
    };
    // Grades 0 to 2 add their own number, 3 adds 4 and 4 adds 6: {0, 1, 2, 3, 4} gives 0 + 1 + 2 +
    // 4 + 6 = 13. Five fours would add up to 30 that way, but the room grade expected for them is
    // 29.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0}, {{1, 1, 1, 1, 1}, 5},  {{3, 0, 0, 0, 0}, 4},  {{2, 2, 0, 0, 0}, 4},
        {{0, 0, 0, 0, 4}, 6}, {{0, 1, 2, 3, 4}, 13}, {{4, 4, 4, 4, 3}, 28}, {{4, 4, 4, 4, 4}, 29},
    };
    for (const Case& c : cases) {
        // All five slots are rewritten, so no grade of the previous case stays in the room.
        furnish(6, c.grades);
        EXPECT_EQ(setting().getRoomGrade(6), c.expected)
            << c.grades[0] << c.grades[1] << c.grades[2] << c.grades[3] << c.grades[4];
        EXPECT_EQ(setting().getRoomGrade(2), 0) << "rooms are graded one by one";
    }
}

TEST_F(SettingRulesTest, InteriorSlotsFiveToSevenDoNotCount)
{
    // These slots can be saved and read back like the others, but the room grade leaves them out.
    for (int slot = 5; slot < 8; ++slot) {
        setting().saveInteriorGrade(1, slot, 4);
    }
    EXPECT_EQ(setting().getRoomGrade(1), 0);
}

TEST_F(SettingRulesTest, RoomPriceGrowsWithGradeAndPriceIndex)
{
    struct Case {
        std::array<int, 5> grades;
        int priceIndex;
        int expected;
    };
    // The price is (5 + index) * (room grade + 1). {3, 0, 0, 0, 0} has room grade 4, so index 2
    // gives 7 * 5 = 35. The + 1 keeps a bare room from being free.
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 0, 5},   {{0, 0, 0, 0, 0}, 1, 6},  {{0, 0, 0, 0, 0}, 5, 10},
        {{3, 0, 0, 0, 0}, 2, 35},  {{1, 1, 1, 1, 1}, 3, 48}, {{4, 4, 4, 4, 4}, 5, 300},
        {{4, 4, 4, 4, 3}, 4, 261},
    };
    for (const Case& c : cases) {
        furnish(3, c.grades);
        setting().saveRoomPriceIndex(3, c.priceIndex);
        EXPECT_EQ(setting().getRoomPrice(3), c.expected) << "index " << c.priceIndex;
    }
}

TEST_F(SettingRulesTest, BareRoomAtTheDefaultIndexCostsSix)
{
    EXPECT_EQ(setting().getRoomPrice(0), 6);
}

TEST_F(SettingRulesTest, CheapRoomsLookBetterAndDearOnesWorse)
{
    // The assessment is room grade + 3 - index: for grade 4, index 0 gives 7, index 3 leaves the
    // grade as it is and index 5 gives 2.
    const int expectedForGradeFour[] = {7, 6, 5, 4, 3, 2};
    furnish(5, {3, 0, 0, 0, 0});
    for (int index = 0; index < 6; ++index) {
        setting().saveRoomPriceIndex(5, index);
        EXPECT_EQ(setting().assessmentRoomGrade(5), expectedForGradeFour[index]) << index;
    }
}

TEST_F(SettingRulesTest, AssessmentOfABareRoomAtTheDearestIndexIsBelowZero)
{
    setting().saveRoomPriceIndex(7, 5);
    engine::Log::takeRecorded();
    // 0 + 3 - 5 = -2. The result is not cut off at zero, so callers must cope with a negative one.
    EXPECT_EQ(setting().assessmentRoomGrade(7), -2);
    EXPECT_THAT(linesWith("assessmentRoomGrade"), ElementsAre("assessmentRoomGrade -2"));
}

TEST_F(SettingRulesTest, RulesReadCorruptValuesAsDefaults)
{
    // The grades 99 and -3 read as 0 and the 3 still adds 4, so the room grade is 4. Price index
    // 40 reads as the default 1, which gives a price of 30.
    store_->write("ROOM2_INTERIOR0", 99);
    store_->write("ROOM2_INTERIOR1", -3);
    store_->write("ROOM2_INTERIOR2", 3);
    store_->write("ROOM2_PRICE_INDEX", 40);
    Setting& s = restart();
    EXPECT_EQ(s.getRoomGrade(2), 4);
    EXPECT_EQ(s.getRoomPrice(2), (5 + 1) * (4 + 1));
    EXPECT_EQ(s.assessmentRoomGrade(2), 4 + 2);
}

TEST_F(SettingRulesTest, InteriorUpgradePricesAreTheSameForEverySlot)
{
    // Indexed by the grade the slot has now. Grade 4 is the highest, so there is nothing left to
    // buy and the price is 0.
    const int expected[] = {100, 200, 500, 1000, 0};
    for (int slot = 0; slot < 5; ++slot) {
        for (int grade = 0; grade <= 4; ++grade) {
            EXPECT_EQ(Setting::loadUpgradePrice(slot, grade), expected[grade])
                << "slot " << slot << " grade " << grade;
        }
    }
    EXPECT_EQ(Setting::loadUpgradePrice(5, 0), 0);
    EXPECT_EQ(Setting::loadUpgradePrice(-1, 0), 0);
    EXPECT_EQ(Setting::loadUpgradePrice(0, -1), 0);
}

TEST_F(SettingRulesTest, LivingQuartersUpgradePrices)
{
    const int expected[] = {300, 600, 1500, 3000, 0};
    for (int grade = 0; grade <= 4; ++grade) {
        EXPECT_EQ(Setting::loadLivingGradeUpPrice(grade), expected[grade]) << grade;
    }
    EXPECT_EQ(Setting::loadLivingGradeUpPrice(-1), 0);
}

TEST_F(SettingRulesTest, ToolLevelUpPricesDoorDearerThanTheRest)
{
    // Level 0 lies below the lowest tool level and 5 is the highest, so both ends cost 0.
    const int door[] = {0, 500, 1000, 2500, 5000, 0};
    const int other[] = {0, 300, 600, 1500, 3000, 0};
    for (int level = 0; level <= 5; ++level) {
        EXPECT_EQ(Setting::loadToolLevelUpPrice(0, level), door[level]) << level;
        for (int kind = 1; kind < 6; ++kind) {
            EXPECT_EQ(Setting::loadToolLevelUpPrice(kind, level), other[level])
                << "kind " << kind << " level " << level;
        }
    }
    EXPECT_EQ(Setting::loadToolLevelUpPrice(6, 1), 0);
    EXPECT_EQ(Setting::loadToolLevelUpPrice(-1, 1), 0);
}

TEST_F(SettingRulesTest, ItemPricesComeInPairs)
{
    const int expected[] = {200, 200, 300, 300, 400, 400, 500, 500, 600, 600, 800, 800};
    for (int item = 0; item < 12; ++item) {
        EXPECT_EQ(Setting::loadItemPrice(item), expected[item]) << item;
    }
    // Items 12 to 15 have saved counts but no price, so the priced range is shorter than the range
    // of item slots.
    EXPECT_EQ(Setting::loadItemPrice(12), 0);
    EXPECT_EQ(Setting::loadItemPrice(-1), 0);
}

TEST_F(SettingRulesTest, MemberRisesAtMostOneLevelOnceItsExperienceTopsTheThreshold)
{
    struct Case {
        int level;
        int exp;
        int expected;
    };
    // The rows come in pairs around a threshold, which must be exceeded and not just met: at level
    // 1, 10 stays and 11 rises. The edges fit 10 * n(n + 1)(n + 2) / 6 for level n: 10, 40, 100,
    // 200, 350. At 1088 that is 2152444800, more than an int holds, hence the highest level.
    const Case cases[] = {
        {1, 0, 1},
        {1, 10, 1},
        {1, 11, 2},
        {2, 40, 2},
        {2, 41, 3},
        {3, 100, 3},
        {3, 101, 4},
        {3, 500, 4},
        {4, 200, 4},
        {5, 351, 6},
        {6, 560, 6},
        {7, 841, 8},
        {8, 1200, 8},
        {8, 1201, 9},
        {45, 99999, 45},
        {1087, INT_MAX, 1088},
        // The highest level experience reaches; a saved level past it reads as that one.
        {1088, INT_MAX, 1088},
        {INT_MAX, INT_MAX, 1088},
    };
    for (const Case& c : cases) {
        setting().savePartyMemberLevel(4, 2, c.level);
        setting().savePartyMemberExp(4, 2, c.exp);
        const int commits = store_->commits;
        EXPECT_EQ(setting().loadMemberLevelFromTheExp(4, 2), c.expected)
            << "level " << c.level << " exp " << c.exp;
        EXPECT_EQ(store_->commits, commits) << "the caller saves the level";
        // Working out the level leaves the saved one as it was, apart from the limit put on a
        // value that is too high.
        EXPECT_EQ(setting().loadPartyMemberLevel(4, 2),
                  std::min(c.level, Setting::kMaxMemberLevel));
    }
}

}  // namespace
