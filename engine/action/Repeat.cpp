// Counted repetition.
#include "engine/action/Repeat.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (action == nullptr) {
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop()
{
    if (innerStarted_ && inner_->isRunning()) {
        inner_->stop();
    }
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float progress)
{
    const float length = inner_->getDuration();
    const float now = progress >= 1.0f ? getDuration() : progress * getDuration();
    while (running_ && completed_ < times_) {
        const float local = now - length * static_cast<float>(completed_);
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
            // A new round that begins exactly now shows its first state from the next step on,
            // so the last state of the round before stays on screen for its full step.
            if (completed_ > 0 && length > kActionTimeEpsilon && local < kActionTimeEpsilon) {
                return;
            }
        }
        const bool finishes = local >= length - kActionTimeEpsilon;
        inner_->update(finishes ? 1.0f : local / length);
        if (!running_ || !finishes) {
            return;
        }
        inner_->stop();
        innerStarted_ = false;
        ++completed_;
    }
}

}  // namespace engine
