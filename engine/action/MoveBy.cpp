// Moving by an offset.
#include "engine/action/MoveBy.h"

namespace engine {

// Each update() works from the position recorded by startWithTarget(), not from the last step, so
// rounding does not add up and other moves meanwhile are overwritten.
MoveBy* MoveBy::create(float seconds, Vec2 offset)
{
    return createObject<MoveBy>(seconds, offset);
}

bool MoveBy::init(float seconds, Vec2 offset)
{
    offset_ = offset;
    return initWithDuration(seconds);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float progress)
{
    target_->setPosition(start_ + offset_ * progress);
}

}  // namespace engine
