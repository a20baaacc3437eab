// The bot's report: one row per day played, written as CSV.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace desktop::bot {

struct DayRow {
    int chapter = 0;              // the chapter whose night was fought (0: the guided first day)
    int day = 0;                  // the day counter of the save when the day began
    int difficulty = 0;           // 0 normal, 1 hard, 2 chaos
    bool fought = false;          // a night was fought (false for a day the run stopped in)
    bool won = false;             //
    int wavesBeaten = 0;          //
    int doorHp = 0;               // the main door's hit points when the night ended
    std::int32_t goldBefore = 0;  // at the start of the day's preparation
    std::int32_t goldAfter = 0;   // at the start of the next one (or when the run stopped)
    int roomsFurnished = 0;       // rooms that got a piece of furniture
    int partiesLodged = 0;        // rooms taken for the night
    int roster = 0;               // parties on the roster at the day's end
    std::int64_t experience = 0;  // of every adventurer on the roster
    int items = 0;                // items held
};

class DayReport {
public:
    static void writeCsv(const std::vector<DayRow>& rows, std::ostream& out);
};

}  // namespace desktop::bot
