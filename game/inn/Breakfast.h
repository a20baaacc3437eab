// The breakfast: the morning in the living quarters after the night, with the family, the
// game-over picture after a lost night, and the breakfast served once from the kettle.
#pragma once

#include "game/daycycle/DayFlow.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

namespace engine {
class Node;
}

class LivingQuarters;
class Setting;

class Breakfast {
public:
    Breakfast(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow,
              LivingQuarters& living)
        : screen_(screen), setting_(setting), day_(day), flow_(flow), living_(living)
    {
    }

    void startBreakfastFase();
    // The morning after a won or a lost night.
    void winSituation();
    void loseSituation();
    // The game-over picture comes 4.6 s into the morning; until then nothing can be touched.
    void showLoseWindow();
    void tapCloseLoseWindow();
    // Applies a served breakfast of that value (1-9) to every party slot.
    void endBreakfastFase(int cateringValue);

    int getCateringValue() const { return cateringValue_; }

private:
    // The wife and the son in the living quarters.
    void placeFamily();
    // The guided day's morning: the curtain falls `after` seconds from now and the story that
    // ends the tutorial begins behind it.
    void fadeIntoStory(float after);

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    LivingQuarters& living_;
    int cateringValue_ = 0;
};
