// Loading and appending the local ranking file: lines "normal 23", "hard 41", "chaos 57".
#include "hosts/common/RankingBoard.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <variant>

#include "engine/base/Log.h"

namespace common {

namespace {

// Indexed by Difficulty, so the order must follow the enum. These words are also the file's
// format: record() writes them and the constructor looks for them, so after a renaming the lines
// already saved would be skipped.
constexpr const char* kNames[RankingBoard::DifficultyCount] = {"normal", "hard", "chaos"};
// Also in Difficulty order: the position decides which list a call's time goes to.
constexpr const char* kRecordMethods[RankingBoard::DifficultyCount] = {
    "recordClearTime", "recordClearTimeHardMode", "recordClearTimeChaosMode"};
// A JNI signature: one int in, nothing returned.
constexpr const char* kDays = "(I)V";
// No game takes this long; anything above is a broken line, not a time.
constexpr int kMaxDays = 100000;

}  // namespace

RankingBoard::RankingBoard(std::string path) : path_(std::move(path))
{
    std::ifstream file(path_);
    std::string line;
    int skipped = 0;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        std::istringstream in(line);
        std::string difficulty;
        int days = 0;
        std::string rest;
        int index = -1;
        // The failed third read is wanted: "hard 41" passes, while "hard 41 x" has a word left
        // over and keeps index at -1.
        if (in >> difficulty >> days && !(in >> rest)) {
            for (int i = 0; i < DifficultyCount; ++i) {
                if (difficulty == kNames[i]) {
                    index = i;
                }
            }
        }
        // kNoTime needs a test of its own, since 999 lies inside the accepted range of 1 to 99999.
        if (index < 0 || days <= 0 || days >= kMaxDays || days == kNoTime) {
            ++skipped;
            continue;
        }
        times_[index].push_back(days);
    }
    if (skipped > 0) {
        engine::Log::warn("ranking", "skipped %d unreadable lines of %s", skipped, path_.c_str());
    }
}

bool RankingBoard::record(Difficulty difficulty, int days)
{
    // The same limits as when loading, so every line written here is accepted at the next start.
    if (days == kNoTime || days <= 0 || days >= kMaxDays) {
        return false;
    }
    // Append mode keeps the earlier lines and creates the file when it is missing.
    std::ofstream file(path_, std::ios::app);
    file << kNames[difficulty] << ' ' << days << '\n';
    // The stream buffers its output; without the flush, a failed write could go unnoticed by the
    // test below.
    file.flush();
    if (!file) {
        engine::Log::error("ranking", "cannot write %s", path_.c_str());
        return false;
    }
    // Added only after the file took the line, so a failed write leaves the lists as they were.
    times_[difficulty].push_back(days);
    return true;
}

std::vector<int> RankingBoard::times(Difficulty difficulty) const
{
    // A sorted copy: the stored list keeps the order of arrival, and equal times all stay.
    std::vector<int> sorted = times_[difficulty];
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

const char* RankingBoard::name(Difficulty difficulty)
{
    return kNames[difficulty];
}

void RankingBoard::installRecorders(engine::NativeTableHostCalls& table,
                                    std::function<void(Difficulty, int)> record)
{
    for (int d = 0; d < DifficultyCount; ++d) {
        // Each handler keeps its own copy of `record` and of its difficulty, as `d` is gone once
        // the loop ends.
        table.set(kRecordMethods[d], kDays,
                  [record, difficulty = static_cast<Difficulty>(d)](const auto& args) {
                      if (!args.empty()) {
                          // get_if gives null for an argument of another type, so such a call is
                          // ignored, as is one without arguments.
                          if (const auto* days = std::get_if<std::int32_t>(&args[0])) {
                              record(difficulty, *days);
                          }
                      }
                  });
    }
}

}  // namespace common
