// Shows the frames of an animation on a sprite, each for the animation's delay.
#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/scene/Animation.h"

namespace engine {

// Frame k is shown while the elapsed time is in (k * delay, (k + 1) * delay]. Runs once; wrap it
// in RepeatForever to loop. The target must be a Sprite: on any other node it logs a warning
// each time it starts and only takes its time.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float progress) override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
