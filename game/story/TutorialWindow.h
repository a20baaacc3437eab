// The guided first day's instruction window: one picture per step and a tap-anywhere layer.
#pragma once

#include <functional>

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

// The chain of steps runs 1, 2, 3, 4, 12, 5, 6, ... 11: step 12 sits between 4 and 5. Each
// openTutorialN sets step N with its picture and blinks the window (hidden, then shown again
// after the step's pause); the phases that reach a step call them and place the pointing hands
// themselves. The tap layer over the whole screen is shown only at steps 1 and 11. Hidden after
// creation, at step 1.
class TutorialWindow : public engine::Node {
public:
    static constexpr int kFirstStep = 1;

    // Null when a picture is missing.
    static TutorialWindow* create();
    bool init() override;

    void openTutorial3();
    void openTutorial4();
    void openTutorial5();
    void openTutorial6();
    void openTutorial7();
    void openTutorial8();
    void openTutorial9();
    void openTutorial10();
    // Also shows the tap layer: the next tap anywhere ends the guided day.
    void openTutorial11();
    // Step 11 after a won night: the same step and tap layer, with the won night's picture.
    void openTutorial11Won();
    void openTutorial12();
    // Shows "tutorial_<n>.png" without changing the step.
    void openWindow(int n);
    // The tap layer. At step 1 it leads on to step 2 and sends the pointing hand to the main
    // door; at step 11 it ends the guided day.
    void tapEntire();
    // Places the pointing hand at a numbered position when the window leads on by itself; the
    // main layer gives its own. Without one the hand stays where it is.
    void setFingertipControl(std::function<void(int position)> control)
    {
        fingertipControl_ = std::move(control);
    }
    // What the tap at step 11 runs: the main layer's end of the guided day.
    void setEndTutorial(std::function<void()> end) { endTutorial_ = std::move(end); }

    // The current step, 1-12.
    int getStep() const { return step_; }
    engine::Sprite* getPicture() const;
    // Full-screen, at touch priority -130; it swallows every tap while shown.
    engine::MenuItem* getTapLayer() const;

private:
    void openStep(int step);
    void showPicture(const char* file);
    void blink(float seconds);

    WindowLayout layout_;
    int step_ = kFirstStep;
    std::function<void(int)> fingertipControl_;
    std::function<void()> endTutorial_;
};
