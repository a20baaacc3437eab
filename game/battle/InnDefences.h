// The inn's six defences in the night battle: their charging, the command bar's taps, the
// torii, the cannon ball, the summon, the trap, and the placed magicians and warriors.
#pragma once

#include <array>
#include <cstdint>

#include "game/save/GameIds.h"
#include "game/screen/MainScreen.h"

class Battle;
class BattleCharacter;
class MonsterBase;
class RoomTutorial;
class Setting;

// NOTE: the battle owns one and calls it at fixed points of its step: chargeDefences after the
// waves, upkeep at the head of the fight phase, and per monster assistStrikes (before the
// guests' strikes) and defenceHits (after them). Everything here acts in the fight phase only;
// a defence used while the monsters still queue waits at its launch point.
//
// NOTE: each effect object is single. Using a defence again while its effect still runs starts
// that effect over (a new ball with full power, a new creature).
class InnDefences {
public:
    static constexpr std::int32_t kToriiActiveFrames = 600;
    static constexpr float kToriiLine = 800.0f;  // stage space: just below the outer door
    static constexpr float kLaneEnd = 960.0f;    // ball and summon vanish above this line

    InnDefences(MainScreen& screen, Setting& setting, RoomTutorial& tutorial, Battle& battle)
        : screen_(screen), setting_(setting), tutorial_(tutorial), battle_(battle)
    {
    }

    // Battle start: nothing charged, nothing flying or laid, the pools of placed fighters
    // hidden and dressed for tonight's tool levels, the charge times from the items held.
    void startDefences();
    // Win and loss: ball, summon and trap stop and go; the markers close.
    void endDefences();

    // One charging step: the counters, the buttons' tint and the gauges.
    void chargeDefences();
    // Fight phase, before the monsters: the torii's time, the ball's and summon's flight and the
    // placed fighters' attack timers.
    void upkeep();
    // Fight phase, per monster: the placed magicians, then the placed warriors.
    void assistStrikes(MonsterBase& monster);
    // Fight phase, per monster: torii, ball, summon, trap.
    void defenceHits(MonsterBase& monster);

    // A command bar button in the battle (status 11); after the win it does nothing.
    void tapTool(ToolKind kind);
    void tapRecovery();
    void tapSummon();
    void tapCannon();
    void tapWarrior();
    void tapMagician();
    void tapTrap();
    // The trap position markers, 0 lowest; they lay the trap there.
    void tapTrapPos0() { tapTrapPos(0); }
    void tapTrapPos1() { tapTrapPos(1); }
    void tapTrapPos2() { tapTrapPos(2); }
    void tapTrapPos3() { tapTrapPos(3); }
    void tapTrapPos4() { tapTrapPos(4); }
    void tapTrapPos5() { tapTrapPos(5); }
    void tapTrapPos6() { tapTrapPos(6); }
    void tapTrapPos7() { tapTrapPos(7); }
    // An assist spot marker (tag 4 x room + member slot): the fighter being placed stands there.
    void tapAssistPos(engine::MenuItem* item);
    // Shows the markers of the free spots of one column (back: member slots 2 and 3, where
    // magicians stand; front: 0 and 1, for warriors) and hides all others.
    void checkAssistPosition(bool backColumn);
    // Free spots of the whole inn left for warriors (front) and magicians (back).
    void checkAssistEmptyCount();
    void hideAssistPosition();

    // A defence is ready when its counter has passed its charge time.
    bool isReady(ToolKind kind) const { return counters_[kind] > chargeTimes_[kind]; }
    std::int32_t getChargeCounter(ToolKind kind) const { return counters_[kind]; }
    std::int32_t getChargeTime(ToolKind kind) const { return chargeTimes_[kind]; }
    bool isToriiActive() const { return toriiActive_; }
    std::int32_t getToriiTimer() const { return toriiTimer_; }
    bool isBulletFlying() const { return bulletFlying_; }
    bool isSummonFlying() const { return summonFlying_; }
    bool isTrapSet() const { return trapSet_; }
    std::int32_t getTrapHoldTime() const { return trapHoldTime_; }
    bool isMagicianPlacing() const { return magicianPlacing_; }
    bool isWarriorPlacing() const { return warriorPlacing_; }
    std::int32_t getPlacedMagicians() const { return placedMagicians_; }
    std::int32_t getPlacedWarriors() const { return placedWarriors_; }
    std::int32_t getFreeMagicianSpots() const { return freeMagicianSpots_; }
    std::int32_t getFreeWarriorSpots() const { return freeWarriorSpots_; }

    // Frames a defence takes to charge tonight, from the items held and the tutorial.
    static std::int32_t chargeTime(ToolKind kind, const Setting& setting);

private:
    void tapTrapPos(int position);
    // The placing mode of one kind of placed fighter: on, or off again when it was on.
    void tapPlacing(bool magician);
    // The guided night's second pointing hand, once the player has followed it.
    void hideSecondHand();
    // Whether member slot 0-3 of room 0-7 is a spot a fighter may be placed on.
    bool isAssistSpotFree(int room, int member) const;
    // The main door and its gauge make room for the cannon or the wife for a while.
    void clearMainDoor(float seconds);
    void strikeFrom(BattleCharacter& fighter, MonsterBase& monster, bool magician);
    std::int32_t placedCount(bool magician) const
    {
        return magician ? placedMagicians_ : placedWarriors_;
    }

    MainScreen& screen_;
    Setting& setting_;
    RoomTutorial& tutorial_;
    Battle& battle_;

    std::array<std::int32_t, kToolKindCount> counters_{};
    std::array<std::int32_t, kToolKindCount> chargeTimes_{};
    bool toriiActive_ = false;
    std::int32_t toriiTimer_ = 0;
    std::int32_t toriiPower_ = 0;
    bool bulletFlying_ = false;
    bool summonFlying_ = false;
    bool trapSet_ = false;
    std::int32_t trapHoldTime_ = 0;
    bool magicianPlacing_ = false;
    bool warriorPlacing_ = false;
    std::int32_t placedMagicians_ = 0;
    std::int32_t placedWarriors_ = 0;
    std::int32_t freeMagicianSpots_ = 0;
    std::int32_t freeWarriorSpots_ = 0;
};
