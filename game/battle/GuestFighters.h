// The lodged parties that fight in the corridor: the sortie offer at a room's door and its
// payment, the walk out to the battle spots, the guests' strikes with their damage bonuses, the
// paid power-up, the walk home after as many seconds as the party's satisfaction, and the
// waiting spots outside the rooms.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/base/Ref.h"
#include "engine/input/MenuItem.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

class Battle;
class BattleCharacter;
class MonsterBase;
class RoomTutorial;
class Setting;

// NOTE: the 32 guest figures are the main screen's battleCustomers, index 4 x room + member
// slot. Each carries two small menus of its own, made by makePowerUpItems: the invisible tap
// area at the stage's priority, and the power-up chip over its head a band earlier, so that a
// shown chip wins over every figure's tap area it overlaps (the rows stand 80 apart).
//
// NOTE: the sortie, attack and power-up timers count battle steps of the fight phase only; the
// walks are engine actions and go on during a pause.
class GuestFighters {
public:
    static constexpr int kFighterCount = MainScreen::kGuestFighterCount;
    static constexpr int kMaxChipNumber = 30;  // "c_30.png" is the highest price picture
    static constexpr float kTapAreaScale = 1.25f;

    GuestFighters(MainScreen& screen, Setting& setting, DayState& day, Battle& battle,
                  RoomTutorial& tutorial)
        : screen_(screen), setting_(setting), day_(day), battle_(battle), tutorial_(tutorial)
    {
    }

    // Once, when the screen is built: every guest figure gets its power-up chip and tap area.
    bool makePowerUpItems();

    // Battle start: tonight's sorties cleared, every lodged party dressed outside its door.
    void startBattle();
    // Every figure stops and stands at its waiting spot facing the corridor.
    void sortiePosition();
    // Fight phase upkeep of one step: the sortie timers (a party out for longer than its
    // satisfaction in seconds turns back) and the figures' attack and power-up timers.
    void countTimers();
    // Every fighting guest whose row the monster is in and whose attack timer has run strikes.
    void strikeMonster(MonsterBase& monster);
    // The night is over: chips go, power-ups already run out end.
    void endBattleSetting();

    // A room's door tapped in the battle: the sortie offer.
    void tapDoor(int room);
    // The sortie chips of rooms 0-7.
    void tapChip1() { tapChip(0); }
    void tapChip2() { tapChip(1); }
    void tapChip3() { tapChip(2); }
    void tapChip4() { tapChip(3); }
    void tapChip5() { tapChip(4); }
    void tapChip6() { tapChip(5); }
    void tapChip7() { tapChip(6); }
    void tapChip8() { tapChip(7); }
    void changeChipImage(int room, int number);

    void moveBattlePosition(int room);
    // A tired party's turn back ends its power-ups and lets it out again once its door
    // reopens; another turn back before then only repeats the door and the sound. The walk
    // home at the battle's end keeps both, the room staying sortied, and the hidden kind's
    // walk counts towards the door's wait there.
    enum class WalkHome { TurnBack, BattleEnd };
    // The delay count of the door's wait (0.3 s each, three more for the door), or nothing
    // when the room is not out or holds no party.
    std::optional<int> turnBackRoom(int room, WalkHome walk = WalkHome::TurnBack);
    // The end of the walk home; the door's tag is its room.
    void raiseTurnBackFlag(engine::Node* door);

    // Power-up of figure 0-31: asked by a tap on the figure, bought by a tap on its chip.
    void requestPowerUp(int fighter);
    void startPowerUp(int fighter);
    void finishPowerUp(int fighter);
    void changePowerUpChipImage(int fighter);
    void hidePowerUpChip(int fighter);
    void hideAllPowerUpChip();
    bool isAnyPowerUpChipShown() const;
    // The end of a figure's walk out: it can strike from now on.
    void setStandByFlag(int fighter);

    // The damage of one strike of figure 0-31 on the monster, every bonus applied.
    std::int32_t strikeDamage(int fighter, const MonsterBase& monster) const;

    // Room 0-7's party is out (or still walking home).
    bool isSortied(int room) const { return sortied_.at(room); }
    // It went out at least once tonight.
    bool isSortiedTonight(int room) const { return day_.sortiedTonight.at(room); }
    // Walking home, not yet back behind its door.
    bool isReturning(int room) const { return returning_.at(room); }
    // Frames the room's party has fought since it went out.
    std::int32_t getSortieTimer(int room) const { return sortieTimer_.at(room); }
    // A support (unit kind 16) went out tonight: every guest not powered up hits harder.
    bool isSupportBoost() const { return supportBoost_; }
    engine::MenuItem* getPowerUpChip(int fighter) const { return powerUpChips_.at(fighter).get(); }
    engine::MenuItem* getTapItem(int fighter) const { return tapItems_.at(fighter).get(); }

private:
    void tapChip(int room);
    BattleCharacter& fighter(int index) const;
    // The room's party dressed from the save record, waiting outside its door facing the
    // corridor; its figures are not in battle.
    void dressParty(int room);

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    Battle& battle_;
    RoomTutorial& tutorial_;

    std::array<bool, Setting::kRoomCount> sortied_{};
    std::array<bool, Setting::kRoomCount> returning_{};
    std::array<std::int32_t, Setting::kRoomCount> sortieTimer_{};
    bool supportBoost_ = false;
    // Members of the party last offered, for where the shortage notice shows.
    int offeredMemberCount_ = 0;
    std::array<engine::RefPtr<engine::MenuItem>, kFighterCount> powerUpChips_;
    std::array<engine::RefPtr<engine::MenuItem>, kFighterCount> tapItems_;
};
