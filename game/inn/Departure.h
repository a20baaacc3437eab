// The morning's departure of the lodgers, and the party formation after a won night. The
// departure walks every lodging party out of the inn, grants the night's experience, lets
// parties led by a bard take on a recruit, and starts the next day's preparation.
#pragma once

#include <array>

#include "game/daycycle/DayFlow.h"
#include "game/save/Setting.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

namespace engine {
class Node;
}

class LivingQuarters;

class Departure {
public:
    // The walks run on `layer`, which outlives the departure.
    Departure(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow,
              engine::Node& layer, LivingQuarters& living)
        : screen_(screen), setting_(setting), day_(day), flow_(flow), layer_(layer), living_(living)
    {
    }

    void startDepartureFase();
    // The lodgers walk out of their rooms and up the corridor, nearest floors first.
    void moveDeparturePosition();
    // Experience for every lodging adventurer, recruits for bard-led parties, the next day.
    void endDepartureFase();
    // After a won night a lone adventurer who fought may join the party across the corridor.
    void startPartyFormationFase();
    // Decides which rooms' lodgers join the party opposite (a draw for each that may).
    void solicitParty();
    // The joiners walk across the floor; the party-joined message follows.
    void movePartyFormationPosition();
    // The joiners move into their new parties and their own parties are dissolved.
    void completeSolicitParty();
    bool isJoining(int room) const { return joinFlags_.at(room); }
    // The guest fighters of every reserved room take its party's members' looks.
    void changeBattleCharacter();

private:
    // The look both phases start with.
    void setUpScreen();

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    engine::Node& layer_;
    LivingQuarters& living_;
    bool joiningPending_ = false;
    std::array<bool, Setting::kRoomCount> joinFlags_{};
};
