// The story: each chapter's scene told once, paged by taps, with the voice picture over the
// speaker; the tutorial's end; the ending scroll and the ending's way back to the title.
#pragma once

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "game/daycycle/DayFlow.h"
#include "game/screen/DayState.h"
#include "game/screen/MainScreen.h"

namespace engine {
class Menu;
class Node;
class Setting;
class Sprite;
}  // namespace engine

class LivingQuarters;
class MonsterBase;

class Story {
public:
    // The scene's timing runs on `layer`, which outlives the story; `startBreakfast` starts the
    // morning that follows a scene; `battleEnd` owns the review the ending's button asks for.
    Story(MainScreen& screen, Setting& setting, DayState& day, DayFlow& flow, engine::Node& layer,
          LivingQuarters& living);
    ~Story();

    void startStoryFase();
    // The story catcher and the scene's own timing: the next page, or the end of the scene.
    void tapStory();
    // The voice picture moves over speaker 0-2 and shows again 0.2 s later.
    void changeVoicePosition(int speaker);
    // Runs every frame in status 3.
    void endingScroll();
    // The clear time to the ranking of the difficulty played, and the campaign starts over.
    void finishEnding();
    // The ending's start button: back to the title.
    void tapRestart();

    int getStoryPage() const { return storyPage_; }

    // What the ending built; empty outside it.
    struct Ending {
        engine::RefPtr<engine::Sprite> fiveYears;
        std::array<engine::RefPtr<engine::Sprite>, 4> pages;
        std::array<engine::RefPtr<engine::Sprite>, 3> inscriptions;
        engine::RefPtr<engine::Sprite> text;
        engine::RefPtr<engine::Sprite> theEnd;
        engine::RefPtr<engine::Sprite> review;
        engine::RefPtr<engine::Sprite> start;
        engine::RefPtr<engine::Menu> buttons;
        engine::RefPtr<engine::Sprite> finalFoe;
        std::array<engine::RefPtr<engine::Sprite>, 5> backgrounds;
        std::vector<engine::RefPtr<MonsterBase>> monsters;
    };
    const Ending& ending() const { return ending_; }

private:
    // Calls `then` on the main layer after the delay.
    void after(float seconds, std::function<void()> then);
    // The voice picture hides, stands at the place and shows again 0.2 s later.
    void moveVoice(engine::Vec2 place);
    // The story catcher rests for the time, so a page is not skipped by a quick second tap.
    void lockCatcher(float seconds);
    // Builds the ending's pieces afresh, dropping those of an ending played before.
    bool buildEnding();
    void removeEnding();
    void tapEndingPage();

    // The one-time events of the ending scroll.
    struct EndingMarks {
        std::array<bool, 3> inscriptions{};
        bool boss = false;
        bool finale = false;
    };

    MainScreen& screen_;
    Setting& setting_;
    DayState& day_;
    DayFlow& flow_;
    engine::Node& layer_;
    LivingQuarters& living_;
    int storyPage_ = 0;
    Ending ending_;
    EndingMarks marks_;
};
