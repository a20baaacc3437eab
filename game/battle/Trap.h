// The snare laid on the corridor: holds the first monster that steps on it.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// A child of the stage, made once and hidden until laid at one of the eight trap positions.
// Which monster it catches and how the hold counts down is the battle's business.
class Trap : public engine::Node {
public:
    static constexpr int kZOrder = 3;
    static constexpr int kPositionCount = 8;   // the trap position markers, 0 lowest
    static constexpr float kX = 320.0f;        // stage space: on the corridor
    static constexpr float kLowestY = 120.0f;  // position 0
    static constexpr float kPositionStep = 80.0f;

    // Hidden, z-order 3 (kept by addChild without a z), level 1 with "torabasami_1.png"; null
    // when the picture cannot be loaded.
    static Trap* create(Setting& setting);
    bool init(Setting& setting);

    // "torabasami_%d.png" by level; a level outside 1-5 looks as level 1.
    void changeImage(std::int32_t level);
    // changeImage with the saved trap level, as every battle starts.
    void changeImageToSavedLevel();
    // Placed at (320, 120 + 80 x position) for position 0-7 and shown.
    void layAt(int position);

    // Frames a caught monster is held: 60 x level + 120 for the level last given to changeImage.
    std::int32_t holdFrames() const;

    std::int32_t getLevel() const { return level_; }
    engine::Sprite* getBody() const { return body_.get(); }

private:
    std::int32_t level_ = 0;
    engine::RefPtr<engine::Sprite> body_;
    Setting* setting_ = nullptr;
};
