// The stand-in for the online ranking: clear times per difficulty in a local file.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/backend/null/NativeTableHostCalls.h"

namespace common {

class RankingBoard {
public:
    // The game's record value meaning "not cleared yet": never stored.
    static constexpr int kNoTime = 999;
    enum Difficulty { Normal, Hard, Chaos, DifficultyCount };

    // Reads `path` ("ranking.txt" in the save folder); a missing file is an empty board and
    // unreadable lines are skipped with one log line.
    explicit RankingBoard(std::string path);

    // Adds a clear time in days and appends it to the file. False (nothing stored) for
    // kNoTime, for a time out of range, or when the file cannot be written (logged).
    bool record(Difficulty difficulty, int days);
    // Best (fewest days) first.
    std::vector<int> times(Difficulty difficulty) const;
    static const char* name(Difficulty difficulty);
    // Answers the game's three clear-time calls (normal, hard, chaos) in `table` with `record`.
    static void installRecorders(engine::NativeTableHostCalls& table,
                                 std::function<void(Difficulty, int)> record);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::array<std::vector<int>, DifficultyCount> times_;
};

}  // namespace common
