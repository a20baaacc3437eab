// Instant actions run once.
#include "engine/action/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float)
{
    done_ = true;
    update(1.0f);
}

}  // namespace engine
