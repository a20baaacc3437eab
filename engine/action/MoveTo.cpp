// Moving to a position.
#include "engine/action/MoveTo.h"

namespace engine {

// The start is read anew at each startWithTarget(), so another run sets out from wherever the
// target then stands and still ends at the same position.
MoveTo* MoveTo::create(float seconds, Vec2 position)
{
    return createObject<MoveTo>(seconds, position);
}

bool MoveTo::init(float seconds, Vec2 position)
{
    end_ = position;
    return initWithDuration(seconds);
}

void MoveTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float progress)
{
    target_->setPosition(start_ + (end_ - start_) * progress);
}

}  // namespace engine
