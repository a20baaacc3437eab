// The frames of a frame animation and the time each is shown.
#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create();
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerUnit);
    bool init();
    bool init(const std::vector<SpriteFrame*>& frames, float delayPerUnit);

    void addSpriteFrame(SpriteFrame* frame);
    // Seconds each frame is shown.
    void setDelayPerUnit(float seconds) { delayPerUnit_ = seconds; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    float getDuration() const { return delayPerUnit_ * static_cast<float>(frames_.size()); }

private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delayPerUnit_ = 0.0f;
};

}  // namespace engine
