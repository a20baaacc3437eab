// The reward window after a won night: the experience and the gold the battle paid.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

class CustomInterger;

// A full-screen layer at touch priority -130 lies over the screen while the window shows, so
// the tap that closes it reaches nothing behind. Hidden after creation.
class RewardWindow : public engine::Node {
public:
    // Null when a picture is missing.
    static RewardWindow* create();
    bool init() override;

    // Shows the window with the two numbers (each shown up to 4 digits).
    void openWindow(int experience, int gold);
    // Any tap while it shows: the window goes; the day cycle goes on to the item drop.
    void tapEntire();

    engine::Sprite* getPicture() const;
    engine::MenuItem* getCloseLayer() const;
    CustomInterger* getExperienceDigits() const;
    CustomInterger* getGoldDigits() const;

private:
    WindowLayout layout_;
};
