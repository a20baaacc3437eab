// The wave table of every stage and the lookups the battle step makes in it.
#include "game/battle/WaveGenerater.h"

#include <array>
#include <cstddef>
#include <iterator>

#include "engine/base/Log.h"

namespace {

// Turns a hand-written script of monster waves into a flat table at compile time and answers which
// value stands at a given stage, wave and slot. The script is a plain run of numbers in which
// markers close waves and stages; buildMonsterKind walks it once with a stage, wave and slot
// cursor and copies each value, markers included, to the cell cellIndex gives. The static checks
// stop the build when the script does not fit, so generateWave has only its arguments to test. The
// only run-time state is the debug flag, which replaces the table's answers.
constexpr int32_t G = WaveGenerater::kGap;
constexpr int32_t E = WaveGenerater::kEndOfWave;
constexpr int32_t T = WaveGenerater::kLastWave;

constexpr std::size_t kCellCount = static_cast<std::size_t>(WaveGenerater::kStageCount) *
                                   WaveGenerater::kWaveCount * WaveGenerater::kSlotCount;

// Stage is outermost and slot innermost: stage 3, wave 4, slot 12 gives (3 x 20 + 4) x 20 + 12 =
// 1292, the cell of boss 100. Nothing is checked here, and a slot of 20 would silently give slot 0
// of the next wave, so buildMonsterKind and generateWave test the ranges before they call it.
constexpr std::size_t cellIndex(int stage, int wave, int slot)
{
    return (static_cast<std::size_t>(stage) * WaveGenerater::kWaveCount + wave) *
               WaveGenerater::kSlotCount +
           slot;
}

// Stages 0-30 as the level designer lays them out: one line per wave, slot 0 (the front,
// nearest the inn) first, G for a gap, each wave closed by E and each stage by T. Stages 31-49
// are not written here and stay all zeros.
// clang-format off
constexpr int32_t kStageScript[] = {
    // stage 0
    0, G, G, 0, 0, 0, 0, 0, E,
    T,
    // stage 1
    0, G, G, G, 1, G, G, G, 2, E,
    0, G, G, 1, G, G, 2, G, G, 0, E,
    0, G, 1, G, 2, G, G, 3, 4, 4, E,
    T,
    // stage 2
    3, G, G, G, 3, G, G, G, 3, 4, E,
    0, 0, 0, G, 1, 1, 1, G, 2, 2, 2, E,
    0, 1, 2, 4, G, G, 3, 3, 4, 4, E,
    5, 4, 4, 4, G, G, 3, 3, G, 3, 5, E,
    T,
    // stage 3
    3, 3, 4, 4, G, G, G, 3, 3, 4, 4, E,
    3, 5, G, G, 3, 5, G, 3, 5, 4, 4, E,
    4, 4, G, G, 4, 4, G, G, 4, 4, 4, E,
    5, 4, 4, G, 3, 4, 4, G, 5, 4, 4, E,
    3, 5, 6, G, 3, 5, 6, G, 3, 5, 6, G, 100, E,
    T,
    // stage 4
    5, G, 5, 5, G, 5, 5, G, 5, 5, 5, E,
    7, G, 7, 7, G, 7, 7, G, 7, 7, 7, E,
    6, 6, 6, G, 6, 6, G, 6, 7, 7, 7, E,
    T,
    // stage 5
    6, G, 6, 6, G, 6, 6, G, 6, 6, 6, E,
    7, 7, G, 7, 7, G, 7, 7, G, 7, 7, E,
    8, 7, 7, 7, G, 8, 6, 6, 6, 7, 7, 7, E,
    8, 6, 6, 7, 7, G, 8, 8, 6, 7, 7, E,
    T,
    // stage 6
    7, 7, G, 7, 7, 7, G, 7, 7, 7, 7, 7, E,
    8, 7, G, 8, 7, 7, G, 8, 8, 7, 7, 7, E,
    7, 7, 7, 7, 7, G, 7, 7, 7, 7, 7, 7, E,
    8, 8, 8, 8, 8, G, G, 8, 8, 8, 8, 8, E,
    9, 9, 8, 8, 8, 8, 8, 8, 8, 9, 9, G, 101, E,
    T,
    // stage 7
    8, 8, G, 8, 8, 8, G, 8, 8, 8, 8, 8, E,
    9, 9, G, 9, 9, G, 8, 8, 8, 8, 10, 10, E,
    9, 9, 9, 9, 9, 9, 9, 10, 10, 10, 10, 10, E,
    T,
    // stage 8
    8, 8, 10, 10, G, 9, 9, 10, 10, 10, 10, E,
    9, 9, 9, 9, 9, G, 9, 9, 9, 9, 9, 9, E,
    9, 9, 9, 10, 10, 10, 9, 9, 10, 10, 10, 10, E,
    9, 9, 9, 9, 9, 9, 11, 11, 11, 11, 11, 11, E,
    T,
    // stage 9
    10, G, 10, G, 10, 10, G, 10, 10, G, 10, 10, E,
    9, 10, 9, 10, 9, 10, 9, 10, 9, 10, 9, 10, E,
    10, 10, G, 10, 10, G, 10, 10, G, 10, 10, 10, E,
    12, 13, 14, 10, 10, 10, 10, 10, 10, 10, 10, 10, E,
    15, 15, 15, 10, 10, 10, 15, 10, 10, 10, 10, G, 102, E,
    T,
    // stage 10
    10, 10, 11, 11, 10, 11, 11, 11, 11, 11, 10, 10, E,
    12, 11, 10, 10, 13, 11, 10, 10, 14, 11, 10, 10, E,
    15, 15, 11, 11, 11, 11, 11, 10, 10, 10, 10, 10, E,
    T,
    // stage 11
    12, 0, 12, 12, 13, 1, 13, 13, 14, 2, 14, 14, E,
    12, 15, 15, G, 13, 15, 15, G, 14, 15, 15, E,
    12, 16, 16, 10, 13, 16, 16, 10, 14, 16, 16, 10, E,
    15, 15, 15, 15, 15, 15, 16, 16, 16, 16, 16, 16, E,
    T,
    // stage 12
    16, 4, 16, 4, 16, 4, 16, 4, 16, 4, 16, 16, E,
    15, 15, 15, 15, 15, 15, 16, 16, 16, 16, 17, 17, E,
    15, 15, 15, 15, 15, 15, 15, 15, 15, 17, 17, 17, E,
    5, 101, 5, 101, 17, 101, 17, 101, 17, E,
    17, 17, 17, 17, 16, 16, 16, 16, 17, 17, 17, G, 103, E,
    T,
    // stage 13
    16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, E,
    17, 17, 5, 17, 5, 17, 17, 5, 17, 17, 17, 17, E,
    18, 18, 17, 17, 18, 18, 17, 17, 18, 18, 18, 18, E,
    T,
    // stage 14
    17, 17, 17, 17, G, 17, 17, 17, 17, 17, 17, 17, E,
    17, 16, 16, 18, 16, 16, 17, 16, 16, 18, 19, 19, E,
    17, 16, 17, 16, 17, 16, 18, 19, 18, 19, 18, 19, E,
    17, 17, 17, 17, 18, 18, 18, 18, 19, 19, 19, 19, E,
    T,
    // stage 15
    20, 18, 18, G, 18, 18, 18, G, 18, 18, 18, 18, E,
    20, 18, 18, G, 18, 18, 18, 18, 19, 19, 19, 19, E,
    20, 18, 18, 18, 20, 20, 18, 18, 18, 18, 18, 18, E,
    20, 18, 18, 18, 18, 18, 20, 20, 20, 20, G, 102, E,
    20, 19, 19, 19, 19, 19, 20, 20, 20, 20, G, 104, E,
    T,
    // stage 16
    19, 19, 7, 19, 19, 7, 19, 19, 7, 19, 19, 19, E,
    21, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, E,
    20, 20, 20, 20, 21, 21, 21, 21, 21, 21, 21, 21, E,
    T,
    // stage 17
    20, G, 20, 21, G, 20, 20, 21, G, 20, 20, 21, E,
    21, 19, 22, G, 21, 19, 19, 19, 19, 22, 22, 22, E,
    21, 20, 19, 21, 20, 19, 21, 20, 19, 21, 21, 21, E,
    21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, E,
    T,
    // stage 18
    21, 22, 22, G, 21, 21, 21, 21, 21, 21, 21, E,
    21, 21, 22, 22, 21, 21, 22, 22, 21, 21, 22, 22, E,
    19, 19, 22, 22, 22, 19, 19, 22, 22, 22, E,
    21, 21, 23, 23, 21, 21, 23, 23, 21, 21, 23, 23, E,
    23, 23, 21, 22, 23, 21, 22, 23, 23, 23, G, 105, E,
    T,
    // stage 19
    22, G, G, 22, G, 22, 22, G, 22, G, 22, 22, E,
    21, 23, 23, 23, 23, G, 21, 22, 22, 22, 22, 22, E,
    23, 23, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, E,
    T,
    // stage 20
    23, G, 23, 23, G, 23, 23, 23, G, 23, 23, 23, E,
    23, 22, 22, 23, 22, 23, 22, 23, 23, 22, 23, 23, E,
    27, 24, 25, 26, 23, 23, 23, 23, 22, 22, 22, 22, E,
    27, 27, 27, 23, 23, 23, 27, 27, 27, 22, 22, 22, E,
    T,
    // stage 21
    27, 27, 12, 24, 13, 25, 14, 26, G, 24, 25, 26, E,
    24, 22, 22, 28, 25, 22, 22, 28, 26, 22, 22, 28, E,
    24, 24, 23, 22, 25, 25, 23, 22, 26, 26, 23, 22, E,
    27, 24, 25, 26, 23, 28, 27, 24, 25, 26, 23, 28, E,
    27, 27, 28, 28, 28, 28, 28, 28, 27, 27, G, 106, E,
    T,
    // stage 22
    27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, 27, E,
    24, 28, 28, 25, 28, 28, 28, 26, 28, 28, 28, 28, E,
    5, 17, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, E,
    T,
    // stage 23
    28, 28, 16, 4, 28, 28, 4, 16, 28, 28, 28, 28, E,
    29, 28, 28, 28, 28, G, 30, 29, 28, 28, 28, 28, E,
    29, 28, 29, 28, 29, 28, 29, 28, 29, 28, 30, 30, E,
    29, 29, 29, 29, 30, 30, 30, 30, 28, 28, 28, 28, E,
    T,
    // stage 24
    30, 30, 30, 17, 17, 17, 29, 29, 29, 29, 29, 29, E,
    29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29, E,
    102, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, E,
    30, 30, 30, 30, 28, 28, 28, 28, 31, 31, 31, 31, E,
    29, 29, 31, 31, 31, 31, 30, 30, 30, 30, G, 107, E,
    T,
    // stage 25
    31, 28, 31, G, 31, 28, 31, 28, 31, 31, 31, 28, E,
    32, 30, 30, 30, 30, 30, 31, 31, 31, 31, 31, 31, E,
    32, 32, 32, 30, 30, 30, 30, 30, 30, 32, 32, 32, E,
    T,
    // stage 26
    31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, 31, E,
    32, 31, 31, 31, 32, 31, 31, 31, 32, 31, 31, 31, E,
    32, 32, 31, 31, 32, 32, 31, 31, 33, 33, 31, 31, E,
    33, 33, 32, 32, 32, 32, 31, 31, 31, 31, 33, 33, E,
    T,
    // stage 27
    104, 30, 32, 30, 32, 32, 30, 32, 32, 32, 32, E,
    31, 31, G, 31, 31, G, 31, 31, 31, G, 31, 31, E,
    33, 33, G, 32, 32, 32, 32, 32, 31, 31, 31, 31, E,
    33, 33, 32, 32, 32, 32, 32, 32, 32, 31, 31, 31, E,
    33, 33, 33, 34, 34, 34, 34, 31, 31, 31, G, 108, E,
    T,
    // stage 28
    0, 1, 2, 34, 34, 34, 34, 34, E,
    105, 105, 105, 105, 105, 105, E,
    32, 32, 32, 33, 33, 33, 33, 33, 35, 35, 35, 35, E,
    T,
    // stage 29
    34, 10, 22, 10, 34, 10, 34, 22, 34, 22, 34, E,
    35, 34, G, 35, 34, 34, G, 35, 34, 34, 34, E,
    103, 34, 34, 34, 34, 107, 35, 35, 35, 35, E,
    35, 105, 34, 34, 34, 35, 106, 34, 34, 34, E,
    T,
    // stage 30
    100, 34, G, 102, 34, 34, G, 104, 34, 34, 34, E,
    103, 22, 34, 34, 34, 34, 22, 22, 34, E,
    105, 11, 23, 35, 35, 35, 35, 35, 35, 23, 11, E,
    106, 106, 106, 106, 106, 106, 106, 106, E,
    107, 35, 35, 35, 34, 34, 34, G, 108, G, G, G, G, G, G, 109, E,
    T,
};
// clang-format on

// Lays the script out as the flat [stage][wave][slot] table; cells after a marker stay 0.
// Returns an empty table when the script does not fit, which the checks below reject.
constexpr std::array<int32_t, kCellCount> buildMonsterKind()
{
    // Cells the script never reaches read 0, which is also monster kind 0, so a reader can't tell
    // them from monsters and has to stop at the marker before them.
    std::array<int32_t, kCellCount> table{};
    int stage = 0;
    int wave = 0;
    int slot = 0;
    for (const int32_t value : kStageScript) {
        // Tested before the write, since the previous value may have moved the cursor off the
        // table. Markers need cells too: a wave holds at most 19 entries plus its E, a stage at
        // most 19 waves plus its T.
        if (stage >= WaveGenerater::kStageCount || wave >= WaveGenerater::kWaveCount ||
            slot >= WaveGenerater::kSlotCount) {
            return {};
        }
        // Markers are stored like monsters. In stage 0 the eight entries fill slots 0-7, E lands
        // in slot 8 and T in wave 1, slot 0.
        table[cellIndex(stage, wave, slot)] = value;
        if (value == T) {
            // T is accepted only straight after an E, when the slot is back at 0. Anywhere else
            // the wave before it was left open.
            if (slot != 0) {
                return {};
            }
            ++stage;
            wave = 0;
        } else if (value == E) {
            ++wave;
            slot = 0;
        } else {
            ++slot;
        }
    }
    return table;
}

constexpr std::array<int32_t, kCellCount> monsterKind = buildMonsterKind();

constexpr int kUsedStageCount = 31;

// Adding a stage to the script means raising kUsedStageCount with it. The count alone would not
// notice waves written after the last T, hence the test of the final value.
constexpr bool scriptHasUsedStages()
{
    int stages = 0;
    for (const int32_t value : kStageScript) {
        stages += value == T ? 1 : 0;
    }
    return stages == kUsedStageCount && kStageScript[std::size(kStageScript) - 1] == T;
}

// The battle step's scan relies on every used stage ending with a terminal wave. A script that
// does not fit the table builds an empty one, which the second check catches.
static_assert(scriptHasUsedStages(), "the script holds stages 0-30, each closed");
// This is cell 20, the terminal wave of stage 0, which reads 0 in the empty table. It holds T
// because stage 0 has a single wave; with a second one, T would move to wave 2 and this check
// would have to follow.
static_assert(monsterKind[cellIndex(0, 1, 0)] == T, "the script fits the table");

bool debugMode = false;

}  // namespace

// A wave is read by raising slot from 0 until kEndOfWave; kLastWave in slot 0 ends the stage. The
// range test comes first because cellIndex has none, and it applies in debug mode too.
int32_t WaveGenerater::generateWave(int stage, int wave, int slot)
{
    if (stage < 0 || stage >= kStageCount || wave < 0 || wave >= kWaveCount || slot < 0 ||
        slot >= kSlotCount) {
        engine::Log::debug("wave status overflow");
        return kLastWave;
    }
    // The debug battle keeps the table's layout: a monster at wave 0, slot 0, kEndOfWave in slot 1
    // and kLastWave in wave 1. A scan therefore ends by the same rules as with the real table.
    if (debugMode) {
        if (wave > 0) {
            return kLastWave;
        }
        if (slot > 0) {
            return kEndOfWave;
        }
        return stage == 0 ? 34 : 0;
    }
    return monsterKind[cellIndex(stage, wave, slot)];
}

// Takes effect from the next lookup. Switched on while a battle is at wave 2, it would make the
// next answer kLastWave.
void WaveGenerater::setDebugMode(bool on)
{
    debugMode = on;
}
