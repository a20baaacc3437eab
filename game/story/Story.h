// The story: each chapter's scene told once, paged by taps, with the voice picture over the
// speaker; the tutorial's end; the ending scroll and the ending's way back to the title.
#pragma once

#include <functional>
#include <utility>

#include "game/daycycle/DayState.h"
#include "game/daycycle/MainScreen.h"

namespace engine {
class Node;
}

class LivingQuarters;
class Title;
class TutorialGuide;

class Story {
public:
    // The scene's timing runs on `layer`, which outlives the story; `startBreakfast` starts the
    // morning that follows a scene.
    Story(MainScreen& screen, DayState& day, engine::Node& layer, TutorialGuide& tutorial,
          Title& title, LivingQuarters& living, std::function<void()> startBreakfast)
        : screen_(screen),
          day_(day),
          layer_(layer),
          tutorial_(tutorial),
          title_(title),
          living_(living),
          startBreakfast_(std::move(startBreakfast))
    {
    }

    void startStoryFase();
    // The story catcher and the scene's own timing: the next page, or the end of the scene.
    void tapStory();
    // The voice picture moves over speaker 0-2 and shows again 0.2 s later.
    void changeVoicePosition(int speaker);
    // Runs every frame in status 3.
    void endingScroll();
    // The ending's start button: back to the title.
    void tapRestart();

    int getStoryPage() const { return storyPage_; }

private:
    // Calls `then` on the main layer after the delay.
    void after(float seconds, std::function<void()> then);

    MainScreen& screen_;
    DayState& day_;
    engine::Node& layer_;
    TutorialGuide& tutorial_;
    Title& title_;
    LivingQuarters& living_;
    std::function<void()> startBreakfast_;
    int storyPage_ = 0;
};
