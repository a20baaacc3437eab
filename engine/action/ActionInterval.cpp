// Progress of duration-based actions.
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

// Each step adds dt to the elapsed time and passes the finished fraction to update().
bool ActionInterval::initWithDuration(float seconds)
{
    setDuration(std::max(seconds, 0.0f));
    return true;
}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0f;
}

void ActionInterval::step(float dt)
{
    elapsed_ += dt;
    const float duration = getDuration();
    float progress = 1.0f;
    // Within the slack, or with a zero duration, progress stays exactly 1, so the end state is
    // reached and nothing divides by zero.
    if (elapsed_ < duration - kActionTimeEpsilon) {
        progress = std::clamp(elapsed_ / duration, 0.0f, 1.0f);
    }
    update(progress);
}

bool ActionInterval::isDone() const
{
    return elapsed_ >= getDuration() - kActionTimeEpsilon;
}

}  // namespace engine
