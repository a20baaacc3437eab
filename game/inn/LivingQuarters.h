// The innkeeper's living quarters below the inn: the living furniture and its grade, the
// windows the living quarters lead to, and the upgrade dialog that buys the living grade and
// the six defences' levels.
#pragma once

#include <cstdint>

#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

class Setting;

class LivingQuarters {
public:
    // Upgrade target of the living quarters; 0-5 are the tool kinds of the defences.
    static constexpr std::int32_t kUpgradeTargetLiving = 6;

    LivingQuarters(MainScreen& screen, Setting& setting, DayState& day)
        : screen_(screen), setting_(setting), day_(day)
    {
    }

    // Pictures of the living quarters for the living grade: all of them, the double bed made
    // or slept in, the table bare, laid for breakfast or with variant n of the story.
    void changeLivingInterior();
    void normalLivingBed();
    void morningLivingBed();
    void normalLivingTable();
    void breakfastLivingTable();
    void swordLivingTable(int n);

    // The living upgrade dialog (status 1 or 6, tutorial off, living grade at most 3); the
    // living furniture opens it while the living view is open.
    void gradeUpLiving();
    void tapDoubleBed();
    void tapChildBed();
    void tapLivingTable();
    // Opens the upgrade dialog on a tool kind 0-5 or kUpgradeTargetLiving; at the top level
    // there is nothing to buy.
    void openUpgradeDialog(std::int32_t target, const char* picture, bool topLevel);
    // The upgrade dialog's yes and no buttons, the catcher that closes it after an answer and
    // the one that swallows taps while it asks.
    void tapYes();
    void tapNo();
    void tapReinforceClose();
    void tapReinforceEntire() {}
    // Not enough gold: the boo and the shortage picture in the upgrade window.
    void displayShortage();
    // What the open upgrade dialog buys: a tool kind 0-5 or kUpgradeTargetLiving.
    std::int32_t getUpgradeTarget() const { return upgradeTarget_; }

    // Entrances of the living quarters (status 1 or 6, living view open, tutorial off), the
    // kettle only in the morning before breakfast is served; the guest list in status 1, 6, 9.
    void tapTreasure1();
    void tapTreasure2();
    void tapBook();
    void tapKettle();
    void tapCustomerList();
    // The doors to the ranking and to the other apps (tutorial off).
    void tapRanking();
    void tapOtherApps();

private:
    void closeUpgradeDialog();
    bool isLivingEntranceOpen() const;
    void setLivingItemPicture(MainScreen::LivingItem item, const char* file, float width,
                              float height);

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    std::int32_t upgradeTarget_ = kUpgradeTargetLiving;
};
