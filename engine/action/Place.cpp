// The place action.
#include "engine/action/Place.h"

namespace engine {

// Keeps the position given to init() and sets it in update(), whatever the progress is.
Place* Place::create(Vec2 position)
{
    return createObject<Place>(position);
}

bool Place::init(Vec2 position)
{
    position_ = position;
    return true;
}

void Place::update(float)
{
    target_->setPosition(position_);
}

}  // namespace engine
