// The morning's departure of the lodgers, and the party formation after a won night. The
// departure walks every lodging party out of the inn, grants the night's experience, lets
// parties led by a bard take on a recruit, and starts the next day's preparation.
#pragma once

#include <functional>
#include <utility>

#include "game/daycycle/MainScreen.h"

namespace engine {
class Node;
}

class LivingQuarters;

class Departure {
public:
    // The walk out runs on `layer`, which outlives the departure; `startNextDay` starts the
    // preparation once the lodgers are gone.
    Departure(MainScreen& screen, engine::Node& layer, LivingQuarters& living,
              std::function<void()> startNextDay)
        : screen_(screen), layer_(layer), living_(living), startNextDay_(std::move(startNextDay))
    {
    }

    void startDepartureFase();
    // The lodgers walk out of their rooms and up the corridor, nearest floors first.
    void moveDeparturePosition();
    // Experience for every lodging adventurer, recruits for bard-led parties, the next day.
    void endDepartureFase();
    void startPartyFormationFase();
    // The guest fighters of every reserved room take its party's members' looks.
    void changeBattleCharacter();

private:
    // The look both phases start with.
    void setUpScreen();

    MainScreen& screen_;
    engine::Node& layer_;
    LivingQuarters& living_;
    std::function<void()> startNextDay_;
};
