// A sprite that claims a touch beginning on its picture and announces it as "TAP_SPRITE".
#pragma once

#include <cstdint>

#include "engine/input/TargetedTouchDelegate.h"
#include "engine/scene/Sprite.h"

// The hit test uses the texture's size centred on the position and ignores scale and the
// parent's transform, so it is exact only for a sprite whose parent sits unscaled at the screen
// origin. The notification's object is a Packet carrying the tap id.
class TapSprite : public engine::Sprite, public engine::TargetedTouchDelegate {
public:
    static constexpr const char* kTapNotification = "TAP_SPRITE";

    // Null when the picture cannot be loaded.
    static TapSprite* create(const char* imageFile);
    // What create() makes.
    bool init(const char* imageFile);
    bool initWithImage(const char* imageFile);

    // Handed out with every tap; 0 when created.
    std::int32_t getTapId() const { return tapId_; }
    void setTapId(std::int32_t tapId) { tapId_ = tapId; }

    // Takes touches (priority 0, swallowing) only while in the running scene.
    void onEnter() override;
    void onExit() override;
    bool touchBegan(engine::Touch* touch) override;

private:
    std::int32_t tapId_ = 0;
    bool registered_ = false;
};
