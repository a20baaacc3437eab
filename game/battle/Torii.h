// The torii before the outer door: thorns at rest, or striking while the defence is active.
#pragma once

#include <cstdint>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// A child of the stage, made once with the inn picture and shown in every battle. While the
// defence is active the thorns alternate with the rest picture; how long that lasts and whom
// they strike is the battle's business.
class Torii : public engine::Node {
public:
    static constexpr float kX = 320.0f;  // stage space: over the outer door
    static constexpr float kY = 840.0f;
    static constexpr int kZOrder = 7;
    static constexpr float kFrameWidth = 160.0f;
    static constexpr float kFrameHeight = 80.0f;
    static constexpr float kFrameDelay = 0.4f;  // seconds per picture while striking

    // Shown at (320, 840) with z-order 7 (kept by addChild without a z) and the rest picture
    // "toge.png"; null when a picture cannot be loaded.
    static Torii* create(Setting& setting);
    bool init(Setting& setting);

    // Stops the striking pictures and shows "toge.png" again.
    void defaultImage();
    // Loops "toge_%d.png" for the saved door level and "toge.png", 0.4 s each, until
    // defaultImage.
    void launchAnime();

    // Damage of one strike (neutral) at a door level; 50 at level 1, doubling up to 800.
    static std::int32_t strikePower(std::int32_t doorLevel);

    engine::Sprite* getBody() const { return body_.get(); }

private:
    engine::RefPtr<engine::Sprite> body_;
    Setting* setting_ = nullptr;
};
