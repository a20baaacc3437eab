// Runs every action of every node, once per frame step, after the scheduled updates.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/Action.h"

namespace engine {

// Actions run in the order they were started; several may run on one node at once. Actions
// of a node outside the running scene wait (they keep their progress). An action added during
// a step first runs in the next step; one removed during a step is not stepped again.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // A null action or target, or an action already running, is refused with a warning.
    void addAction(Action* action, Node* target);
    // Stops and forgets the action (nothing if it is not running).
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    // The first running action of that target with that tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t numberOfRunningActionsInTarget(const Node* target) const;
    std::size_t size() const;

    void update(float dt);

private:
    void removeAt(std::size_t index);
    void compact();

    std::vector<RefPtr<Action>> actions_;  // null = removed during the current step
    bool updating_ = false;
};

}  // namespace engine
