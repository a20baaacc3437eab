// The monster and unit rosters: every kind's numbers and the guarded lookups around them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"
#include "game/battle/MonsterRoster.h"
#include "game/battle/UnitRoster.h"
#include "game/save/Setting.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Turns log recording on around each test. The log is shared by the whole process, so TearDown
// must switch recording off again for the tests that follow.
class RosterTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setRecording(true); }
    void TearDown() override { engine::Log::setRecording(false); }
};

// Expected numbers of one monster kind. Kinds 0 to 35 are regular monsters, and bosses begin at
// 100.
struct MonsterRow {
    int32_t kind;
    int32_t hitPoints;
    float speed;
    int32_t attribute;
    bool trapImmune;
};

// Written out in full instead of computed, so that a slip in the roster cannot repeat itself here.
// Speed does not decide trap immunity: kinds 4 and 11 both move at 1.25, yet only kind 4 is
// immune. Every boss is immune.
constexpr MonsterRow kMonsterRows[] = {
    {0, 50, 0.9f, 1, false},     {1, 50, 0.9f, 2, false},     {2, 50, 0.9f, 0, false},
    {3, 100, 0.9f, 2, false},    {4, 50, 1.25f, 1, true},     {5, 200, 0.9f, 0, false},
    {6, 250, 0.9f, 1, false},    {7, 200, 1.25f, 2, true},    {8, 300, 0.9f, 0, false},
    {9, 350, 0.9f, 2, false},    {10, 250, 1.6f, 0, true},    {11, 350, 1.25f, 1, false},
    {12, 500, 0.9f, 1, false},   {13, 500, 0.9f, 2, false},   {14, 500, 0.9f, 0, false},
    {15, 700, 0.9f, 2, false},   {16, 500, 1.25f, 1, true},   {17, 900, 0.9f, 0, false},
    {18, 1100, 0.9f, 1, false},  {19, 900, 1.25f, 2, true},   {20, 1300, 0.9f, 0, false},
    {21, 1500, 0.9f, 2, false},  {22, 1100, 1.6f, 0, true},   {23, 1500, 1.25f, 1, false},
    {24, 2000, 0.9f, 1, false},  {25, 2000, 0.9f, 2, false},  {26, 2000, 0.9f, 0, false},
    {27, 2500, 0.9f, 2, false},  {28, 2000, 1.25f, 1, true},  {29, 3000, 0.9f, 0, false},
    {30, 3500, 0.9f, 1, false},  {31, 3000, 1.25f, 2, true},  {32, 4000, 0.9f, 0, false},
    {33, 4500, 0.9f, 2, false},  {34, 3500, 1.6f, 0, true},   {35, 4500, 1.25f, 1, false},
    {100, 800, 0.9f, 2, true},   {101, 1300, 0.9f, 1, true},  {102, 2000, 0.9f, 0, true},
    {103, 3000, 0.9f, 1, true},  {104, 4500, 0.9f, 2, true},  {105, 6500, 0.9f, 0, true},
    {106, 8500, 0.9f, 2, true},  {107, 11000, 0.9f, 0, true}, {108, 15000, 0.9f, 1, true},
    {109, 20000, 0.9f, 3, true},
};

TEST_F(RosterTest, EveryMonsterKindAndBossHasItsNumbers)
{
    for (const MonsterRow& row : kMonsterRows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        EXPECT_TRUE(MonsterRoster::hasEntry(row.kind));
        EXPECT_EQ(MonsterRoster::hitPoint(row.kind), row.hitPoints);
        EXPECT_FLOAT_EQ(MonsterRoster::speed(row.kind), row.speed);
        EXPECT_EQ(MonsterRoster::attribute(row.kind), row.attribute);
        EXPECT_EQ(MonsterRoster::isTrapImmune(row.kind), row.trapImmune);
        // The battle step indexes the raw tables itself.
        if (row.kind >= 100) {
            // Bosses have tables of their own that start at zero, so kind 109 is found at index 9.
            // A change to the order of these tables breaks callers that index them directly.
            EXPECT_EQ(bossHP[row.kind - 100], row.hitPoints);
            EXPECT_FLOAT_EQ(bossSpeed[row.kind - 100], row.speed);
        } else {
            EXPECT_EQ(monsterHP[row.kind], row.hitPoints);
            EXPECT_FLOAT_EQ(monsterSpeed[row.kind], row.speed);
        }
    }
    // A kind with an entry must not log anything; a line here would mean that a lookup fell back
    // to its default.
    EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
}

TEST_F(RosterTest, SpeedsComeFromTheThreeConstants)
{
    EXPECT_FLOAT_EQ(speedA, 1.6f);
    EXPECT_FLOAT_EQ(speedB, 1.25f);
    EXPECT_FLOAT_EQ(speedC, 0.9f);
    // Compared exactly, unlike the literals above, because the table should hold the very
    // constant. These are the three kinds listed at 1.6.
    for (const int kind : {10, 22, 34}) {
        EXPECT_EQ(monsterSpeed[kind], speedA) << "kind " << kind;
    }
    for (const float speed : bossSpeed) {
        EXPECT_EQ(speed, speedC);
    }
}

TEST_F(RosterTest, MonsterKindWithoutEntryGetsDefaultsAndOneLinePerLookup)
{
    // The values sit at the edges: -1 below the table, 36 just after the last regular kind, 99 and
    // 110 on either side of the bosses, and a few beyond.
    for (const int32_t kind : {-1, 36, 99, 110, 115, 116, 117}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        EXPECT_FALSE(MonsterRoster::hasEntry(kind));
        // Asking whether a kind exists is silent. Only lookups that need an entry complain, so
        // callers can test a kind first.
        EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
        const std::string line = "battle: no roster entry for monster kind " + std::to_string(kind);
        EXPECT_EQ(MonsterRoster::hitPoint(kind), 0);
        // Taking the log after each lookup empties it, which proves one line per call and not one
        // line per kind.
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
        // The fallback speed is the slowest constant and not zero, while the hit points and the
        // attribute do fall back to zero.
        EXPECT_FLOAT_EQ(MonsterRoster::speed(kind), speedC);
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
        EXPECT_EQ(MonsterRoster::attribute(kind), 0);
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
        EXPECT_FALSE(MonsterRoster::isTrapImmune(kind));
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
    }
}

// Expected way of striking for one unit kind. The power is tested apart, since it depends on the
// level.
struct UnitRow {
    int32_t kind;
    int32_t attackInterval;
    int32_t magicKind;
    bool ranged;
    MeleeSound sound;
};

// Kinds 17 to 20 and 25 are left out here, as they strike for nothing and have a test of their
// own. Ranged does not imply silent: kinds 13 to 15 are ranged and still have a melee sound.
constexpr UnitRow kUnitRows[] = {
    {0, 68, 3, false, MeleeSound::Attack3},  {1, 68, 3, false, MeleeSound::Attack3},
    {2, 204, 3, false, MeleeSound::Attack2}, {3, 204, 3, false, MeleeSound::Attack2},
    {4, 102, 3, false, MeleeSound::Attack1}, {5, 102, 3, false, MeleeSound::Attack1},
    {6, 68, 3, false, MeleeSound::Attack},   {7, 204, 4, false, MeleeSound::None},
    {8, 204, 4, false, MeleeSound::None},    {9, 102, 0, true, MeleeSound::None},
    {10, 102, 1, true, MeleeSound::None},    {11, 102, 2, true, MeleeSound::None},
    {12, 102, 3, true, MeleeSound::None},    {13, 102, 0, true, MeleeSound::Attack2},
    {14, 102, 1, true, MeleeSound::Attack2}, {15, 102, 2, true, MeleeSound::Attack2},
    {16, 300, 3, false, MeleeSound::None},   {21, 68, 3, false, MeleeSound::Attack3},
    {22, 68, 3, false, MeleeSound::Attack3}, {23, 204, 3, false, MeleeSound::Attack2},
    {24, 102, 5, true, MeleeSound::None},
};

TEST_F(RosterTest, UnitKindsStrikeAsListed)
{
    for (const UnitRow& row : kUnitRows) {
        SCOPED_TRACE("unit kind " + std::to_string(row.kind));
        EXPECT_EQ(UnitRoster::attackInterval(row.kind), row.attackInterval);
        EXPECT_EQ(UnitRoster::magicKind(row.kind), row.magicKind);
        EXPECT_EQ(UnitRoster::isRanged(row.kind), row.ranged);
        EXPECT_EQ(UnitRoster::meleeSound(row.kind), row.sound);
    }
}

// Kinds that never strike, or strike for nothing, still wait between strikes as plain melee.
TEST_F(RosterTest, NonStrikingKindsArePlainSilentMelee)
{
    for (const int32_t kind : {17, 18, 19, 20, 25}) {
        SCOPED_TRACE("unit kind " + std::to_string(kind));
        // The interval must stay above zero even for a kind that does no harm; its exact length is
        // left open.
        EXPECT_GT(UnitRoster::attackInterval(kind), 0);
        EXPECT_EQ(UnitRoster::magicKind(kind), UnitRoster::kMagicPlain);
        EXPECT_FALSE(UnitRoster::isRanged(kind));
        EXPECT_EQ(UnitRoster::meleeSound(kind), MeleeSound::None);
        // Level 30 is high on purpose: the power is zero at any rate and not merely small at a low
        // level.
        EXPECT_EQ(UnitRoster::attackPower(kind, 30), 0);
    }
    EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
}

// One call of attackPower with its expected result.
struct PowerCase {
    int32_t kind;
    int level;
    int32_t expected;
};

TEST_F(RosterTest, AttackPowerGrowsWithLevel)
{
    // For kinds 5 and 12 the gain itself grows by 6 per level: 12, then +12 = 24, +18 = 42, +24 =
    // 66, +30 = 96. Levels 0, 6, -1 and 9 fall outside and give the 12 of level 1.
    const PowerCase cases[] = {
        {2, 3, 72},
        {0, 1, 18},
        {6, 10, 33},
        {7, 5, 5},
        {23, 2, 108},
        {24, 0, 9},
        {16, 40, 0},
        {21, 1, 18},
        {22, 1, 36},
        {9, 7, 48},
        // placed warrior and magician: by tool level only, 12 for any level outside 1-5
        {5, 1, 12},
        {5, 2, 24},
        {5, 3, 42},
        {5, 4, 66},
        {5, 5, 96},
        {5, 0, 12},
        {5, 6, 12},
        {5, -1, 12},
        {12, 1, 12},
        {12, 3, 42},
        {12, 5, 96},
        {12, 9, 12},
    };
    for (const PowerCase& c : cases) {
        EXPECT_EQ(UnitRoster::attackPower(c.kind, c.level), c.expected)
            << "unit kind " << c.kind << " level " << c.level;
    }
}

TEST_F(RosterTest, UnitKindWithoutEntryAnswersAsTheEmptyMember)
{
    // -1 and 26 lie just outside the known kinds 0 to 25, and 100 is a boss number, which means
    // nothing among units.
    for (const int32_t kind : {-1, 26, 100}) {
        SCOPED_TRACE("unit kind " + std::to_string(kind));
        const std::string line = "battle: no roster entry for unit kind " + std::to_string(kind);
        EXPECT_EQ(UnitRoster::attackPower(kind, 5), 0);
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
        EXPECT_EQ(UnitRoster::attackInterval(kind),
                  UnitRoster::attackInterval(Setting::kEmptyMember));
        // Two lookups ran in the check above but just one line is logged, so the empty member has
        // an entry and is answered silently.
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line));
        EXPECT_EQ(UnitRoster::magicKind(kind), UnitRoster::kMagicPlain);
        EXPECT_FALSE(UnitRoster::isRanged(kind));
        EXPECT_EQ(UnitRoster::meleeSound(kind), MeleeSound::None);
        // The three lookups since the last take leave one line each, which is why the same text is
        // expected three times.
        EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre(line, line, line));
    }
}

}  // namespace
