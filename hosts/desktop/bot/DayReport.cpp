// CSV of the bot's days.
#include "hosts/desktop/bot/DayReport.h"

namespace desktop::bot {

// Writes one header line and then one CSV line per row, in the order given. The values go out
// unquoted, since they are all numbers or fixed words without commas, and the columns must stay in
// step with the header.
void DayReport::writeCsv(const std::vector<DayRow>& rows, std::ostream& out)
{
    constexpr const char* kDifficulty[] = {"normal", "hard", "chaos"};
    out << "chapter,day,difficulty,result,waves_beaten,door_hp,gold_before,gold_after,"
           "rooms_furnished,parties_lodged,roster,experience,items\n";
    for (const DayRow& row : rows) {
        // A difficulty outside 0 to 2 is reported as normal, which keeps the table index in
        // bounds.
        const int level = row.difficulty >= 0 && row.difficulty <= 2 ? row.difficulty : 0;
        out << row.chapter << ',' << row.day << ',' << kDifficulty[level] << ','
            << (!row.fought ? "none"
                : row.won   ? "won"
                            : "lost")
            << ',' << row.wavesBeaten << ',' << row.doorHp << ',' << row.goldBefore << ','
            << row.goldAfter << ',' << row.roomsFurnished << ',' << row.partiesLodged << ','
            << row.roster << ',' << row.experience << ',' << row.items << '\n';
    }
}

}  // namespace desktop::bot
