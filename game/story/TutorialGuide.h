// The guided first day as the main screen carries it: the step read from the tutorial window,
// the pointing hands' places, and what the rooms ask of the tutorial.
#pragma once

#include "game/daycycle/DayFlow.h"
#include "game/inn/RoomTutorial.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

class Setting;

// The step lives in the tutorial window. Pointing hand 1 marks the next thing to touch; hand 2
// joins it only at position 11.
class TutorialGuide : public RoomTutorial {
public:
    // What the end of the guided day asks of the phases that own the night and the morning.
    TutorialGuide(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow)
        : screen_(screen), setting_(setting), day_(day), flow_(flow)
    {
    }

    // The tutorial window's current step (1-12), which the gated taps read.
    int getTutorialStep() const;
    int tutorialStep() const override { return getTutorialStep(); }
    void hideTutorialWindow() override;
    void hideFingertip() override;
    // Places, turns and after a delay shows the hands at a numbered position 2-13; any other
    // number does nothing.
    void fingertipControl(int position) override;
    void openTutorial4() override;
    void openTutorial5() override;
    void openTutorial6() override;
    void openTutorial12() override;
    // The tap at step 11: the campaign's first day and chapter are saved, room 3's sofa goes
    // back to bare and the night's gold is kept; behind the curtain the battle is cleared, the
    // morning begins and the sleep is heard, and the morning's music starts as the curtain
    // lifts, won night or lost. The breakfast leads on to the story that ends the tutorial.
    void endTutorial();

private:
    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
};
