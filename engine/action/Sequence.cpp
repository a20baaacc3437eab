// Sequences of actions.
#include "engine/action/Sequence.h"

namespace engine {

// Plays its actions in turn on one timeline: init() records when each begins, and update() turns
// progress into seconds and walks on from the current action. One update can complete several
// actions, each getting a final 1.0 and a stop() before the next starts.
Sequence* Sequence::createWithArray(const std::vector<FiniteTimeAction*>& actions)
{
    return createObject<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (action != nullptr) {
            actions_.emplace_back(action);
            startTimes_.push_back(total);
            total += action->getDuration();
        }
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop()
{
    // Only the current action can still be running, as update() stops each one before moving on.
    if (currentStarted_ && current_ < actions_.size() && actions_[current_]->isRunning()) {
        actions_[current_]->stop();
    }
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float progress)
{
    const float duration = getDuration();
    const float now = progress >= 1.0f ? duration : progress * duration;
    while (running_ && current_ < actions_.size()) {
        FiniteTimeAction& action = *actions_[current_];
        const float start = startTimes_[current_];
        if (now + kActionTimeEpsilon < start) {
            return;
        }
        if (!currentStarted_) {
            action.startWithTarget(target_);
            currentStarted_ = true;
        }
        const float length = action.getDuration();
        const float local = now - start;
        const bool finishes = local >= length - kActionTimeEpsilon;
        // With lengths 1 and 2 at progress 0.5, now is 1.5: the first action gets 1.0, the second
        // 0.25. A zero-length action finishes when reached, so it never gets to the division.
        action.update(finishes ? 1.0f : local / length);
        // The action may have stopped this sequence (a callback calling stopAllActions).
        if (!running_ || !finishes) {
            return;
        }
        action.stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace engine
