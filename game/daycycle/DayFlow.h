// How a phase tells the day cycle that the day moves on: one hand-over per phase change, and
// the few signals a phase gives on the way. The day cycle implements it by starting the phase;
// a phase that ends calls its hand-over and never reaches another phase or the day cycle.
#pragma once

class RoomTutorial;

class DayFlow {
public:
    // The hand-overs, each starting its phase.
    virtual void toTitle() = 0;
    virtual void toStory() = 0;
    virtual void toBreakfast() = 0;
    virtual void toPartyFormation() = 0;
    virtual void toDeparture() = 0;
    virtual void toPreparation() = 0;
    virtual void toReception() = 0;
    // Closing time: the guests' evening call.
    virtual void toClosing() = 0;
    virtual void toBattle() = 0;
    // A won night: its rewards, the walk home and the battle-end menu.
    virtual void toBattleEnd() = 0;
    // A lost night: the battle-end menu at once.
    virtual void toBattleEndMenu() = 0;
    // The review page, from the battle-end menu or the ending.
    virtual void toReview() = 0;

    // The signals.
    // The reception has begun: last evening's merchant offers are gone.
    virtual void innOpened() = 0;
    // The night is over: the command bar, the gauges, the field and the placed fighters go.
    virtual void cleanUpBattle() = 0;
    // The battle's own part of that clean-up: the flashing doors stop, the survivors go.
    virtual void clearBattlefield() = 0;
    // The guest fighters stand at their waiting spots again.
    virtual void placeGuests() = 0;

    // The guided day's window and pointing hand.
    virtual RoomTutorial& tutorial() = 0;

protected:
    ~DayFlow() = default;
};
