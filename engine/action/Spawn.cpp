// Parallel actions.
#include "engine/action/Spawn.h"

#include <algorithm>

namespace engine {

// Drives its parts from one clock: update() turns progress into seconds since the start and gives
// each part its own fraction of them. A part that reaches its length gets a final 1.0, is stopped
// and is then skipped until the next start.
Spawn* Spawn::createWithArray(const std::vector<FiniteTimeAction*>& actions)
{
    return createObject<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            parts_.push_back({RefPtr<FiniteTimeAction>(action)});
            longest = std::max(longest, action->getDuration());
        }
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    for (Part& part : parts_) {
        part.started = false;
        part.finished = false;
    }
}

void Spawn::stop()
{
    for (Part& part : parts_) {
        if (part.started && !part.finished && part.action->isRunning()) {
            part.action->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float progress)
{
    const float duration = getDuration();
    const float now = progress >= 1.0f ? duration : progress * duration;
    for (Part& part : parts_) {
        if (part.finished) {
            continue;
        }
        if (!part.started) {
            part.action->startWithTarget(target_);
            part.started = true;
        }
        const float length = part.action->getDuration();
        const bool finishes = now >= length - kActionTimeEpsilon;
        // With lengths 1 and 4 at progress 0.5, now is 2: the first part gets 1.0, the second 0.5.
        part.action->update(finishes ? 1.0f : now / length);
        // The part's update may have stopped this spawn, and stop() has then dealt with the
        // started parts; going on would start or stop parts after the end.
        if (!running_) {
            return;
        }
        if (finishes) {
            part.action->stop();
            part.finished = true;
        }
    }
}

}  // namespace engine
