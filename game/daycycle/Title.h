// The title, shown at every start whatever the saved status: the four pages of the opening
// story turned by taps, the continue button, and the difficulty choice of a new game.
#pragma once

#include <cstdint>

#include "game/screen/MainScreen.h"

namespace engine {
class Node;
class Setting;
}  // namespace engine

class Title {
public:
    // The page changes run on `layer`, which outlives the title.
    Title(MainScreen& screen, Setting& setting, engine::Node& layer)
        : screen_(screen), setting_(setting), layer_(layer)
    {
    }

    void startTitleFase();
    // The opening catcher, and once by itself 0.6 s after the title starts: the next page.
    void tapOpening();
    void releaseOpeningLock();
    // The page picture for the current page count on the story panel.
    void changeStory();
    // Show and fade in, or fade out, over 0.6 s, beside whatever moves the panel.
    void storyFadeIn();
    void storyFadeOut();
    // After the last page: the difficulty choice, unless a game is under way.
    void endOpeningStory();
    void tapLevelNormal() { tapLevel(MainScreen::kLevelNormal); }
    void tapLevelHard() { tapLevel(MainScreen::kLevelHard); }
    void tapLevelChaos() { tapLevel(MainScreen::kLevelChaos); }

    bool isOpeningLocked() const { return openingLock_; }
    std::int32_t getOpeningPageCount() const { return openingPageCount_; }

private:
    // One difficulty button: saves and marks the level unless it is already chosen.
    void tapLevel(std::int32_t level);
    // A page change of the opening on the story panel.
    void runOpeningPage(std::int32_t page);

    MainScreen& screen_;
    Setting& setting_;
    engine::Node& layer_;
    bool openingLock_ = false;
    std::int32_t openingPageCount_ = 0;
};
