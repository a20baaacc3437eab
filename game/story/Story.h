// The story: chapter stories, the tutorial's end and the ending scroll, and the ending's way
// back to the title.
#pragma once

#include "game/daycycle/DayState.h"
#include "game/daycycle/MainScreen.h"

class Title;
class TutorialGuide;

class Story {
public:
    Story(MainScreen& screen, DayState& day, TutorialGuide& tutorial, Title& title)
        : screen_(screen), day_(day), tutorial_(tutorial), title_(title)
    {
    }

    void startStoryFase();
    // Runs every frame in status 3.
    void endingScroll();
    // The ending's start button: back to the title.
    void tapRestart();

private:
    MainScreen& screen_;
    DayState& day_;
    TutorialGuide& tutorial_;
    Title& title_;
};
