// The breakfast: the morning in the living quarters.
#pragma once

#include "game/daycycle/DayState.h"
#include "game/daycycle/MainScreen.h"

class Breakfast {
public:
    Breakfast(MainScreen& screen, DayState& day) : screen_(screen), day_(day) {}

    void startBreakfastFase();

private:
    MainScreen& screen_;
    DayState& day_;
};
