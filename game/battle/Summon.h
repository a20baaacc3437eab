// The creature the innkeeper's wife calls: flies up the corridor and hits every monster once.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// A child of the stage, made once and hidden until summoned. Each summoning draws one of four
// creatures, which decides its attribute, its sound and (for the fourth) double power; the
// battle moves it by its speed each fight frame and tests it against the monsters.
class Summon : public engine::Node {
public:
    static constexpr int kZOrder = 11;
    // Stage space, below the main door: where a summoning starts, and where it waits while
    // the monsters still queue outside.
    static constexpr float kLaunchX = 320.0f;
    static constexpr float kLaunchY = -200.0f;
    static constexpr float kSpeed = 6.0f;  // points up per fight frame
    static constexpr int kCreatureCount = 4;
    static constexpr float kFrameWidth = 160.0f;
    static constexpr float kFrameHeight = 240.0f;
    static constexpr float kFrameDelay = 0.2f;  // seconds per picture
    static constexpr float kCallDelay = 0.6f;   // seconds from the summoning to the creature's cry

    // Hidden at the launch point with z-order 11 (kept by addChild without a z), showing
    // creature 1, no power; null when its pictures cannot be loaded.
    static Summon* create(Setting& setting);
    bool init(Setting& setting);

    // Loops "mon_0%d.png" and "mon_0%db.png" for creature 1-4, 0.2 s each.
    void changeImage(std::int32_t creature);
    // A new summoning: power by the saved summon level (100 doubling up to 1600), then a draw
    // x in [0, 1) picks the creature: below 0.25 creature 1 (wind), below 0.5 creature 2
    // (water), below 0.75 creature 3 (fire), else creature 4 (neutral, double power). Shows it
    // and plays its cry 0.6 s later.
    void launchSummon();

    static std::int32_t powerForLevel(std::int32_t level);

    std::int32_t getCreature() const { return creature_; }
    std::int32_t getPower() const { return power_; }
    std::int32_t getAttribute() const { return attribute_; }  // 0 fire, 1 water, 2 wind, 3 neutral
    float getSpeed() const { return speed_; }
    engine::Sprite* getBody() const { return body_.get(); }

private:
    std::int32_t creature_ = 0;
    std::int32_t power_ = 0;
    std::int32_t attribute_ = 0;
    float speed_ = 0.0f;
    engine::RefPtr<engine::Sprite> body_;
    Setting* setting_ = nullptr;
};
