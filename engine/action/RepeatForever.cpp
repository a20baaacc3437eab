// Endless repetition.
#include "engine/action/RepeatForever.h"

#include <algorithm>

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createObject<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    inner_ = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
    elapsed_ = 0.0f;
}

void RepeatForever::stop()
{
    if (inner_->isRunning()) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    const float length = inner_->getDuration();
    if (length <= kActionTimeEpsilon) {
        // An instant round runs once per step, never in a tight loop.
        inner_->update(1.0f);
        if (running_) {
            inner_->stop();
            inner_->startWithTarget(target_);
        }
        return;
    }
    elapsed_ += dt;
    while (elapsed_ >= length - kActionTimeEpsilon) {
        inner_->update(1.0f);
        if (!running_) {
            return;
        }
        inner_->stop();
        elapsed_ = std::max(0.0f, elapsed_ - length);
        inner_->startWithTarget(target_);
    }
    // A round that begins exactly now starts showing in the next step (see Repeat).
    if (elapsed_ >= kActionTimeEpsilon) {
        inner_->update(elapsed_ / length);
    }
}

}  // namespace engine
