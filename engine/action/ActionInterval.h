// An action spread over a duration; progress = elapsed / duration, clamped to [0, 1].
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

// The first step after the action is run already counts its dt, so an action of d seconds
// finishes in step round(d * 60) at 1/60 s steps.
class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float seconds);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }

private:
    float elapsed_ = 0.0f;
};

}  // namespace engine
