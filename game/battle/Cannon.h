// The cannon that stands in the main door while it fires the ball up the corridor.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// A child of the stage, made once with the inn picture and hidden until it fires. Its picture
// follows the cannon level; the ball it fires is a Bullet of its own.
class Cannon : public engine::Node {
public:
    static constexpr float kX = 320.0f;  // stage space: in the main door
    static constexpr float kY = 40.0f;
    static constexpr int kZOrder = 10;

    // Hidden at (320, 40) with z-order 10 (kept by addChild without a z), level 1 with
    // "taiho_1.png"; null when the picture cannot be loaded.
    static Cannon* create(Setting& setting);
    bool init(Setting& setting);

    // "taiho_%d.png" by level; a level outside 1-5 looks as level 1.
    void changeImage(std::int32_t level);
    // changeImage with the saved cannon level, as every battle starts.
    void changeImageToSavedLevel();
    // The shot as the player sees it: placed in the door and shown, a recoil of 8 points down
    // and back (0.1 s each way), 1.2 s standing, then hidden. Replaces a shot still running.
    void launchShot();

    std::int32_t getLevel() const { return level_; }
    engine::Sprite* getBody() const { return body_.get(); }

private:
    std::int32_t level_ = 0;
    engine::RefPtr<engine::Sprite> body_;
    Setting* setting_ = nullptr;
};
