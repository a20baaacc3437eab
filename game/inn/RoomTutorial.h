// What a guest room and its price window ask of the guided first day.
#pragma once

// The tutorial guide answers these from its tutorial window and pointing hand; a room without one
// behaves as if the tutorial window stood at no step, so every step-gated tap stays ignored
// while the tutorial flag is on.
class RoomTutorial {
public:
    virtual ~RoomTutorial() = default;

    // The tutorial window's current step (1-12).
    virtual int tutorialStep() const = 0;
    virtual void hideTutorialWindow() = 0;
    // Stops the pointing hand's actions and hides it.
    virtual void hideFingertip() = 0;
    // Places and shows the pointing hand at one of its numbered positions.
    virtual void fingertipControl(int position) = 0;
    virtual void openTutorial4() = 0;
    virtual void openTutorial5() = 0;
    virtual void openTutorial6() = 0;
    virtual void openTutorial12() = 0;
};
