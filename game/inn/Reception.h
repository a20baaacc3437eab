// The reception: the evening's parties at the counter, from the inn's opening to closing time.
#pragma once

#include "game/daycycle/MainScreen.h"

class Reception {
public:
    explicit Reception(MainScreen& screen) : screen_(screen) {}

    void startReceptionFase();
    // Runs every frame in status 7.
    void receptionFase();

private:
    MainScreen& screen_;
};
