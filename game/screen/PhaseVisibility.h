// Which elements of the main screen show at each phase start: one table, element by phase.
#pragma once

struct MainScreen;

namespace phasevisibility {

// The phase starts, the table's columns.
enum class PhaseStart : int {
    kPrepare,
    kReception,
    kBreakfast,
    kDeparture,
    kPartyFormation,
    kBattle,
    kStory,
    kCount,
};

// Shows and hides the screen's elements as the phase start's column says; elements the column
// leaves alone keep what they show.
void apply(MainScreen& screen, PhaseStart start);

}  // namespace phasevisibility
