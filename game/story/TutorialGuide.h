// The guided first day as the main screen carries it: the step read from the tutorial window,
// the pointing hands' places, and what the rooms ask of the tutorial.
#pragma once

#include "game/daycycle/MainScreen.h"
#include "game/inn/RoomTutorial.h"

// The step lives in the tutorial window. Pointing hand 1 marks the next thing to touch; hand 2
// joins it only at position 11.
class TutorialGuide : public RoomTutorial {
public:
    explicit TutorialGuide(MainScreen& screen) : screen_(screen) {}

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

private:
    MainScreen& screen_;
};
