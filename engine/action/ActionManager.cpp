// Stepping and stopping actions.
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/base/Guard.h"

namespace engine {

// The action joins the list only after it has started, at the end. If a callback adds it during
// update, it lies beyond the count taken there and waits for the next step.
void ActionManager::addAction(Action* action, Node* target)
{
    TOLVAN_FAIL_IF(action == nullptr, "action", "runAction: the action is null");
    TOLVAN_FAIL_IF(target == nullptr, "action", "runAction: the target node is null");
    // Its state belongs to the node it already runs on; a second start would step it twice.
    TOLVAN_FAIL_IF(action->isRunning(), "action",
                   "runAction: the action (tag %d) is already running on node (tag %d)",
                   action->getTag(), action->getTarget()->getTag());
    action->startWithTarget(target);
    actions_.emplace_back(action);
}

// The slot is emptied before stop runs, so code called from stop no longer finds this action in
// the list, while the local reference keeps it alive until the end. Outside a step, compact then
// shifts later entries down, so indexes held by a caller no longer fit.
void ActionManager::removeAt(std::size_t index)
{
    RefPtr<Action> action = std::move(actions_[index]);
    actions_[index] = nullptr;
    if (action->isRunning()) {
        action->stop();
    }
    compact();
}

void ActionManager::removeAction(Action* action)
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].get() == action) {
            removeAt(i);
            return;
        }
    }
}

// Only the earliest started match goes; others with the same tag on that node keep running.
void ActionManager::removeActionByTag(int tag, const Node* target)
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] && actions_[i]->getTarget() == target && actions_[i]->getTag() == tag) {
            removeAt(i);
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i] && actions_[i]->getTarget() == target) {
            // Stopping may run game code that starts new actions; those stay.
            RefPtr<Action> action = std::move(actions_[i]);
            actions_[i] = nullptr;
            if (action->isRunning()) {
                action->stop();
            }
        }
    }
    // Erasing waits until the loop is over: closing slot 1 inside it would move slot 2 into its
    // place, and the index would step past it.
    compact();
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i]) {
            removeAt(i);
        }
    }
    compact();
}

// The pointer is borrowed from the list, so a caller that keeps it needs a reference of its own.
Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    for (const RefPtr<Action>& action : actions_) {
        if (action && action->getTarget() == target && action->getTag() == tag) {
            return action.get();
        }
    }
    return nullptr;
}

// Actions waiting on a node outside the running scene count too, as only the target is compared.
std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const
{
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [&](const auto& a) { return a && a->getTarget() == target; }));
}

std::size_t ActionManager::size() const
{
    return static_cast<std::size_t>(
        std::count_if(actions_.begin(), actions_.end(), [](const auto& a) { return bool(a); }));
}

// During a step the emptied slots must stay, because update walks the list by index up to a fixed
// count.
void ActionManager::compact()
{
    if (!updating_) {
        std::erase_if(actions_, [](const RefPtr<Action>& a) { return !a; });
    }
}

void ActionManager::update(float dt)
{
    updating_ = true;
    const std::size_t count = actions_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Held here so a callback that stops it cannot free it mid-step.
        RefPtr<Action> action = actions_[i];
        if (!action || !action->getTarget()->isRunning()) {
            continue;
        }
        action->step(dt);
        // The step may have removed this very action, which emptied the slot and already stopped
        // it; the comparison prevents a second stop. An action whose own stop was called directly
        // is dropped here as well.
        if (actions_[i].get() == action.get() && (action->isDone() || !action->isRunning())) {
            actions_[i] = nullptr;
            if (action->isRunning()) {
                action->stop();
            }
        }
    }
    // Cleared first, or compact would leave the empty slots in place.
    updating_ = false;
    compact();
}

}  // namespace engine
