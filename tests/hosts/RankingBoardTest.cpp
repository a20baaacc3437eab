// The local ranking: the game's three clear-time calls land in ranking.txt by difficulty, the
// "no time yet" record is never stored, and a board read back keeps only sound lines.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "backend/TempFolder.h"
#include "engine/backend/null/NativeTableHostCalls.h"
#include "hosts/common/RankingBoard.h"

namespace {

using common::RankingBoard;

// Binary mode keeps line endings as they are on disk, so the comparison is byte for byte. A file
// that can't be opened reads as an empty string, which then fails the comparison.
std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sends one call through the table with a single int argument, matching the "(I)V" signature. The
// table must report the call as handled, so a recorder missing under that name fails here and
// prints the method.
void call(engine::NativeTableHostCalls& table, const char* method, std::int32_t days)
{
    engine::HostCall hostCall;
    hostCall.method = method;
    hostCall.signature = "(I)V";
    hostCall.args = {days};
    EXPECT_TRUE(table.callStaticVoid(hostCall)) << method;
}

TEST(RankingBoardTest, EachClearTimeCallRecordsItsDifficultyAndTheNoTimeRecordIsNotKept)
{
    const engine::test::TempFolder folder;
    const std::string path = folder.path() + "ranking.txt";
    RankingBoard board(path);
    engine::NativeTableHostCalls table;
    RankingBoard::installRecorders(table, [&board](RankingBoard::Difficulty difficulty, int days) {
        board.record(difficulty, days);
    });

    // The main screen sends 999 for every difficulty before any game is cleared.
    for (const char* method :
         {"recordClearTime", "recordClearTimeHardMode", "recordClearTimeChaosMode"}) {
        // These go first: had any been stored, it would show up in the exact file text and in the
        // times checked below.
        call(table, method, RankingBoard::kNoTime);
    }
    call(table, "recordClearTimeHardMode", 58);
    call(table, "recordClearTime", 41);
    call(table, "recordClearTimeChaosMode", 77);
    call(table, "recordClearTime", 23);

    // The file keeps the order of arrival while times() sorts upwards: normal 41 comes before
    // normal 23 in the file but is read as {23, 41}.
    EXPECT_EQ(readAll(path), "hard 58\nnormal 41\nchaos 77\nnormal 23\n");
    EXPECT_EQ(board.times(RankingBoard::Normal), (std::vector<int>{23, 41}));
    EXPECT_EQ(board.times(RankingBoard::Hard), (std::vector<int>{58}));
    EXPECT_EQ(board.times(RankingBoard::Chaos), (std::vector<int>{77}));
}

TEST(RankingBoardTest, ABoardReadBackSkipsBrokenLines)
{
    const engine::test::TempFolder folder;
    const std::string path = folder.path() + "ranking.txt";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // board reads it. In turn the bad lines lack a number, hold the no-time value, name an unknown
    // difficulty and carry an extra word, which leaves normal 23 and hard 30.
    std::ofstream(path) << "normal 23\nhard\nchaos 999\neasy 4\nhard 12 extra\nhard 30\n";
    const RankingBoard board(path);
    EXPECT_EQ(board.times(RankingBoard::Normal), (std::vector<int>{23}));
    EXPECT_EQ(board.times(RankingBoard::Hard), (std::vector<int>{30}));
    EXPECT_TRUE(board.times(RankingBoard::Chaos).empty());
}

}  // namespace
