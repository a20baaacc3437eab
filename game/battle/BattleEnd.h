// The battle's end: the battle-end menu's share and review buttons and their one-time rewards.
#pragma once

#include "game/daycycle/DayState.h"
#include "game/daycycle/MainScreen.h"

class BattleEnd {
public:
    BattleEnd(MainScreen& screen, DayState& day) : screen_(screen), day_(day) {}

    // Shares the inn's picture and text through the host; without the picture when it could
    // not be written.
    void tapTweet();
    // The host's answer to a share: the reward, once, while its badge shows.
    void twitReward();
    // Opens the host's review page; the first time from chapter 10 on, with its reward.
    void tapReview();

private:
    MainScreen& screen_;
    DayState& day_;
};
