// The night battle: its start, its per-frame step and the party boards of the lodged rooms.
#pragma once

#include <cstdint>

#include "game/daycycle/DayState.h"
#include "game/daycycle/MainScreen.h"

class Battle {
public:
    Battle(MainScreen& screen, DayState& day) : screen_(screen), day_(day) {}

    void startBattleFase();
    // Runs every frame in status 11 once a battle has started and while it is not paused.
    void battleFase();
    // The battle party board filled from the save record of party 0-7 and shown.
    void makeBattleCustomBoard(std::int32_t party);

private:
    MainScreen& screen_;
    DayState& day_;
};
