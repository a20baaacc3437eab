// The cannon ball: flies up the corridor and pierces monsters until their hit points use it up.
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// A child of the stage, made once and hidden until the cannon fires. The battle moves it by its
// speed each fight frame and tests it against the monsters; the ball keeps its own power.
class Bullet : public engine::Node {
public:
    static constexpr int kZOrder = 11;
    // Stage space: where a shot starts, and where it waits while the monsters still queue
    // outside.
    static constexpr float kLaunchX = 320.0f;
    static constexpr float kLaunchY = 80.0f;
    static constexpr float kSpeed = 14.0f;         // points up per fight frame
    static constexpr std::int32_t kAttribute = 0;  // fire

    // Hidden at the launch point with z-order 11 (kept by addChild without a z), level 1 with
    // "ball_1.png" and no power; null when the picture cannot be loaded.
    static Bullet* create(Setting& setting);
    bool init(Setting& setting);

    // "ball_%d.png" by the cannon level; a level outside 1-5 looks as level 1.
    void changeImage(std::int32_t level);
    // changeImage with the saved cannon level, as every battle starts.
    void changeImageToSavedLevel();
    // Full power for the level last given to changeImage: 400, 1000, 1800, 2800, 4000.
    void launchBullet();
    // One hit on a monster with that many hit points (before the hit): answers the power the
    // hit deals and keeps the rest, truncated to whole points. The ball is used up when
    // getPower() is no longer above 0.
    std::int32_t pierceMonster(float hitPoints);

    static std::int32_t powerForLevel(std::int32_t level);

    std::int32_t getLevel() const { return level_; }
    std::int32_t getPower() const { return power_; }
    float getSpeed() const { return speed_; }
    engine::Sprite* getBody() const { return body_.get(); }

private:
    std::int32_t level_ = 0;
    std::int32_t power_ = 0;
    float speed_ = 0.0f;
    engine::RefPtr<engine::Sprite> body_;
    Setting* setting_ = nullptr;
};
