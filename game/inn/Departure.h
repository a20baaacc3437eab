// The morning's departure of the lodgers and the party formation that follows it.
#pragma once

#include "game/daycycle/MainScreen.h"

class Departure {
public:
    explicit Departure(MainScreen& screen) : screen_(screen) {}

    void startDepartureFase();
    void startPartyFormationFase();

private:
    MainScreen& screen_;
};
