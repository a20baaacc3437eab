// Action start and stop bookkeeping.
#include "engine/action/Action.h"

namespace engine {

void Action::startWithTarget(Node* target)
{
    target_ = target;
    running_ = true;
}

void Action::stop()
{
    running_ = false;
}

void Action::update(float) {}

}  // namespace engine
