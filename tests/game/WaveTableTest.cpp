// The wave table: its stage layout, the kinds it sends and when, its guarded lookups, debug mode.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/battle/WaveGenerater.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A slot in which no monster comes; the wave goes on after it.
constexpr int32_t kGap = WaveGenerater::kGap;
// Stands in the slot after a wave's last entry.
constexpr int32_t kEnd = WaveGenerater::kEndOfWave;
// Stands in slot 0 of the row after a stage's last wave, and is also the answer to a lookup
// outside the table.
constexpr int32_t kLast = WaveGenerater::kLastWave;
// Stages 0 to 30 hold battles; the rest of the table up to kStageCount is zeros.
constexpr int kUsedStages = 31;

// Debug mode and log recording are static state shared by all tests. TearDown runs even after a
// failed assertion, so a test that stops early cannot leave either switched on for the next one.
class WaveTableTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::setRecording(true); }
    void TearDown() override
    {
        WaveGenerater::setDebugMode(false);
        engine::Log::setRecording(false);
    }
};

// Reads a stage the way the battle step scans it: waves up to the terminal marker, slots up to
// each wave's end marker. The shape test below makes sure the scan always finds them.
std::vector<std::vector<int32_t>> scanStage(int stage)
{
    std::vector<std::vector<int32_t>> waves;
    for (int wave = 0; wave < WaveGenerater::kWaveCount; ++wave) {
        // Only slot 0 is asked for the terminal marker, as it takes the place of a wave's first
        // entry.
        if (WaveGenerater::generateWave(stage, wave, 0) == kLast) {
            break;
        }
        std::vector<int32_t> slots;
        for (int slot = 0; slot < WaveGenerater::kSlotCount; ++slot) {
            const int32_t value = WaveGenerater::generateWave(stage, wave, slot);
            if (value == kEnd) {
                break;
            }
            // Gaps are kept and only the end marker is left out, so an index in the result equals
            // the slot number in the table.
            slots.push_back(value);
        }
        waves.push_back(slots);
    }
    return waves;
}

// Checks the shape that scanStage() depends on: each wave has entries and an end marker, the
// terminal marker follows the last wave, and everything after a marker is zero.
TEST_F(WaveTableTest, UsedStagesEndEveryWaveAndThenTheBattle)
{
    int longestWave = 0;
    for (int stage = 0; stage < kUsedStages; ++stage) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        // Stage 0 has a single wave; after it the count runs 3, 4, 5 and starts over. Stage 3
        // gives 3 + 2 % 3 = 5, stage 4 gives 3 + 3 % 3 = 3, and stage 30 gives 3 + 29 % 3 = 5.
        const int expectedWaves = stage == 0 ? 1 : 3 + (stage - 1) % 3;
        for (int wave = 0; wave < expectedWaves; ++wave) {
            SCOPED_TRACE("wave " + std::to_string(wave));
            int slot = 0;
            // The bound is tested before the lookup, because a slot past the end would write a log
            // line and break the empty-log check at the end of this test.
            while (slot < WaveGenerater::kSlotCount &&
                   WaveGenerater::generateWave(stage, wave, slot) != kEnd) {
                const int32_t value = WaveGenerater::generateWave(stage, wave, slot);
                const bool known =
                    (value >= 0 && value <= 35) || (value >= 100 && value <= 109) || value == kGap;
                EXPECT_TRUE(known) << "slot " << slot << " holds " << value;
                ++slot;
            }
            // Fatal, since without an end marker the checks of the slots after it would mean
            // nothing.
            ASSERT_LT(slot, WaveGenerater::kSlotCount) << "no end marker";
            EXPECT_GT(slot, 0) << "empty wave";
            longestWave = std::max(longestWave, slot);
            // Zero is also a valid monster kind, so the marker is all that separates an unused
            // slot from a real entry.
            for (int rest = slot + 1; rest < WaveGenerater::kSlotCount; ++rest) {
                EXPECT_EQ(WaveGenerater::generateWave(stage, wave, rest), 0) << "slot " << rest;
            }
        }
        EXPECT_EQ(WaveGenerater::generateWave(stage, expectedWaves, 0), kLast);
        for (int wave = expectedWaves; wave < WaveGenerater::kWaveCount; ++wave) {
            // The first row after the waves holds the terminal marker in slot 0, so its zeros
            // begin at slot 1; later rows are zero from slot 0.
            for (int slot = wave == expectedWaves ? 1 : 0; slot < WaveGenerater::kSlotCount;
                 ++slot) {
                EXPECT_EQ(WaveGenerater::generateWave(stage, wave, slot), 0)
                    << "wave " << wave << " slot " << slot;
            }
        }
    }
    // Gaps count towards the length. Wave 4 of stage 30 reaches it, with its boss in slot 15 and
    // the end marker in slot 16.
    EXPECT_EQ(longestWave, 16);
    EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
}

TEST_F(WaveTableTest, UnusedStagesHoldOnlyZeros)
{
    for (int stage = kUsedStages; stage < WaveGenerater::kStageCount; ++stage) {
        for (int wave = 0; wave < WaveGenerater::kWaveCount; ++wave) {
            for (int slot = 0; slot < WaveGenerater::kSlotCount; ++slot) {
                // Fatal, so a wrongly filled stage reports its first bad cell and not hundreds of
                // them.
                ASSERT_EQ(WaveGenerater::generateWave(stage, wave, slot), 0)
                    << stage << "/" << wave << "/" << slot;
            }
        }
    }
}

TEST_F(WaveTableTest, EveryThirdStageClosesWithABoss)
{
    // Ends at 27; the closing boss of stage 30 is pinned cell by cell in LandmarkCells.
    for (int stage = 3; stage <= 27; stage += 3) {
        const std::vector<std::vector<int32_t>> waves = scanStage(stage);
        ASSERT_FALSE(waves.empty());
        // Needs a last wave with at least one entry, which UsedStagesEndEveryWaveAndThenTheBattle
        // checks.
        const int32_t last = waves.back().back();
        EXPECT_TRUE(last >= 100 && last <= 109) << "stage " << stage << " ends with " << last;
    }
}

// First stage and number of slots of each kind, as the monster book's designers listed them.
struct KindUse {
    int32_t kind;
    int firstStage;
    // Counts slots and not waves: the six bosses in wave 1 of stage 28 make up six of the nine
    // listed for kind 105.
    int appearances;
};

// Each boss kind from 100 to 109 first comes three stages after the one before it: 100 at stage 3,
// 101 at stage 6, up to 109 at stage 30.
constexpr KindUse kKindUses[] = {
    {0, 0, 16},    {1, 1, 9},    {2, 1, 9},    {3, 1, 20},   {4, 1, 35},   {5, 2, 24},
    {6, 3, 23},    {7, 4, 59},   {8, 5, 42},   {9, 6, 45},   {10, 7, 81},  {11, 8, 23},
    {12, 9, 8},    {13, 9, 8},   {14, 9, 8},   {15, 9, 33},  {16, 11, 50}, {17, 12, 52},
    {18, 13, 46},  {19, 14, 50}, {20, 15, 28}, {21, 16, 51}, {22, 17, 74}, {23, 18, 48},
    {24, 20, 9},   {25, 20, 9},  {26, 20, 9},  {27, 20, 27}, {28, 21, 63}, {29, 22, 41},
    {30, 23, 32},  {31, 24, 71}, {32, 25, 40}, {33, 26, 18}, {34, 27, 44}, {35, 28, 22},
    {100, 3, 2},   {101, 6, 5},  {102, 9, 4},  {103, 12, 3}, {104, 15, 3}, {105, 18, 9},
    {106, 21, 10}, {107, 24, 3}, {108, 27, 2}, {109, 30, 1},
};

TEST_F(WaveTableTest, KindsFirstComeAndRecurAsListed)
{
    // Stages past the used ones hold no markers at all, so a scan would read their zeros as
    // monsters; nothing comes from them (see UnusedStagesHoldOnlyZeros).
    std::map<int32_t, KindUse> found;
    for (int stage = 0; stage < kUsedStages; ++stage) {
        for (const std::vector<int32_t>& wave : scanStage(stage)) {
            for (const int32_t value : wave) {
                if (value == kGap) {
                    continue;
                }
                // try_emplace leaves an existing entry alone. As stages are read in ascending
                // order, firstStage keeps the earliest one, while the line below counts both new
                // and repeated kinds.
                auto [entry, added] = found.try_emplace(value, KindUse{value, stage, 0});
                ++entry->second.appearances;
            }
        }
    }
    for (const KindUse& expected : kKindUses) {
        SCOPED_TRACE("kind " + std::to_string(expected.kind));
        const auto entry = found.find(expected.kind);
        ASSERT_NE(entry, found.end());
        EXPECT_EQ(entry->second.firstStage, expected.firstStage);
        EXPECT_EQ(entry->second.appearances, expected.appearances);
        // Removing what was matched leaves only kinds the list does not know, which the check
        // after the loop reports.
        found.erase(entry);
    }
    // The message is built only when the check fails, so begin() is read only while the map has an
    // entry.
    EXPECT_TRUE(found.empty()) << "unlisted kind " << found.begin()->first;
}

struct Lookup {
    int stage;
    int wave;
    int slot;
    int32_t expected;
};

TEST_F(WaveTableTest, LandmarkCells)
{
    // Fixed cells that catch a shifted row or column, which the shape and count tests could miss.
    // 0/0/0 and 31/0/0 both read 0, though the first is a monster and the second lies in an unused
    // stage; 49/19/19 is the table's last cell.
    const Lookup cases[] = {
        {0, 0, 0, 0},
        {0, 0, 1, kGap},
        {0, 0, 8, kEnd},
        {0, 1, 0, kLast},
        // the last boss stands behind six gaps at slots 9-14
        {30, 4, 15, 109},
        {30, 4, 9, kGap},
        {30, 4, 14, kGap},
        {30, 4, 16, kEnd},
        {30, 5, 0, kLast},
        // a wave of six bosses without gaps
        {28, 1, 0, 105},
        {28, 1, 1, 105},
        {28, 1, 2, 105},
        {28, 1, 3, 105},
        {28, 1, 4, 105},
        {28, 1, 5, 105},
        {28, 1, 6, kEnd},
        {31, 0, 0, 0},
        {49, 19, 19, 0},
    };
    for (const Lookup& c : cases) {
        EXPECT_EQ(WaveGenerater::generateWave(c.stage, c.wave, c.slot), c.expected)
            << c.stage << "/" << c.wave << "/" << c.slot;
    }
    EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
}

// Each row puts one index just past one end of its range, 50 stages by 20 waves by 20 slots, and
// keeps the other two valid, so every bound is tested alone.
constexpr Lookup kOutside[] = {
    {50, 0, 0, kLast}, {0, 20, 0, kLast}, {0, 0, 20, kLast},
    {-1, 0, 0, kLast}, {0, -1, 0, kLast}, {0, 0, -1, kLast},
};

TEST_F(WaveTableTest, OutsideTheTableEndsTheBattleWithOneLogLine)
{
    // Both modes must refuse the same indices, so debug mode cannot answer for a stage that does
    // not exist.
    for (const bool debug : {false, true}) {
        WaveGenerater::setDebugMode(debug);
        for (const Lookup& c : kOutside) {
            SCOPED_TRACE(std::to_string(c.stage) + "/" + std::to_string(c.wave) + "/" +
                         std::to_string(c.slot) + (debug ? " debug" : ""));
            EXPECT_EQ(WaveGenerater::generateWave(c.stage, c.wave, c.slot), c.expected);
            // Taking the lines also clears them, so each lookup has to write exactly one of its
            // own.
            EXPECT_THAT(engine::Log::takeRecorded(), ElementsAre("wave status overflow"));
        }
    }
}

TEST_F(WaveTableTest, DebugModeIsOneMonsterThenTheWin)
{
    WaveGenerater::setDebugMode(true);
    EXPECT_THAT(scanStage(5), ElementsAre(ElementsAre(0)));
    // Stage 0 sends kind 34 in debug mode, where the other stages tried here send kind 0.
    EXPECT_THAT(scanStage(0), ElementsAre(ElementsAre(34)));
    EXPECT_THAT(scanStage(49), ElementsAre(ElementsAre(0)));
    // In debug mode the slots after the monster read as end markers and not as zeros, up to slot
    // 19, and a later wave reads as the terminal marker even in its last slot.
    const Lookup cases[] = {
        {5, 0, 0, 0},       {5, 0, 1, kEnd}, {5, 0, 19, kEnd}, {5, 1, 0, kLast},
        {5, 19, 19, kLast}, {0, 0, 0, 34},   {0, 0, 1, kEnd},  {0, 1, 0, kLast},
    };
    for (const Lookup& c : cases) {
        EXPECT_EQ(WaveGenerater::generateWave(c.stage, c.wave, c.slot), c.expected)
            << c.stage << "/" << c.wave << "/" << c.slot;
    }

    // Switching back must bring the table's own values again, which shows that debug mode answers
    // in place of the table and does not overwrite it.
    WaveGenerater::setDebugMode(false);
    EXPECT_EQ(WaveGenerater::generateWave(5, 0, 0), 6);
    EXPECT_EQ(WaveGenerater::generateWave(5, 1, 0), 7);
    EXPECT_THAT(engine::Log::takeRecorded(), IsEmpty());
}

}  // namespace
