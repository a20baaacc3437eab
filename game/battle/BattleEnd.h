// The battle's end: the win's bookkeeping and rewards, the reward window's close, the item drop,
// the walk home, the battle-end menu with its stage select, share and review buttons, and the
// hand-over from the night to the next phase.
#pragma once

#include <cstdint>

#include "game/daycycle/DayFlow.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

namespace engine {
class Node;
}

class GuestFighters;
class Setting;

// NOTE: the win and the loss lead here through the day flow, and the clean-up takes the
// battle's survivors away through it too; the guest fighters walk home under this phase.
class BattleEnd {
public:
    // The last stage; CURRENT_STAGE 31 means every stage is done.
    static constexpr std::int32_t kLastStage = 30;
    static constexpr std::int32_t kEveryStageDone = 31;

    // The banners' timers run on `layer`, which outlives the battle's end.
    BattleEnd(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow,
              engine::Node& layer, GuestFighters& guests)
        : screen_(screen), setting_(setting), day_(day), flow_(flow), layer_(layer), guests_(guests)
    {
    }

    // 4 s after the win: pays the rewards and advances day, stage and released stage, all
    // saved together.
    void raiseBattleEndFlag();
    // Experience for every guest who fought and gold for the stage just won (CURRENT_STAGE
    // before it advances); opens the reward window.
    void checkBattleEndReward();
    // The reward window's close: the item drop.
    void tapRewardWindow();
    // 30 % of wins drop an item, which the player keeps while holding 3 or fewer; then the
    // walk home.
    void checkBattleEndItem();
    // The placed fighters leave and the parties still out walk home; then the battle-end menu,
    // or straight on after the last stage.
    void moveEndBattlePosition();

    // Shows the battle-end menu over the faded night.
    void showSelectStageItem();
    // The battle-end catcher.
    void tapBattleEndMenu();
    // The menu's "w_next.png".
    void tapNextDay();
    // The menu's "w_stageselect.png": the stage select opens on the current stage. The menu
    // waits hidden under it: its badges stand wider than the window and would show beside it.
    void tapStageSelect();
    // The stage select's close buttons: the window closes and the menu comes back as it was.
    void closeStageSelect();
    // The stage select's "go": chapter 1-30 becomes the current stage, then as the next day.
    void selectStage(std::int32_t chapter);
    // Leaves the night: breakfast after a loss (with the night's spending given back), the
    // party formation after a win, the story after the last stage.
    void tapBattleEnd();
    // The battle's controls, survivors and placed fighters go away.
    void cleanUpBattleSetting();
    // The night skies go away.
    void changeBattleEndScene();

    // Shares the inn's picture and text through the host; without the picture when it could
    // not be written.
    void tapTweet();
    // The host's answer to a share: the reward, once, while its badge shows.
    void twitReward();
    // Opens the host's review page; the first time from chapter 10 on, with its reward.
    void tapReview();

    // Gold paid for winning stage 0-30; none past the table.
    static std::int32_t stageGoldReward(std::int32_t stage);

private:
    // The eight placed magicians and eight placed warriors.
    void hidePlacedFighters();

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    engine::Node& layer_;
    GuestFighters& guests_;
};
