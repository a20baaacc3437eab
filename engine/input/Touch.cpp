// Touch records.
#include "engine/input/Touch.h"

namespace engine {

// Starts a touch with its current, previous and start locations equal; a move shifts current into
// previous and leaves the start alone.
Touch* Touch::create(int id, Vec2 location)
{
    return createObject<Touch>(id, location);
}

bool Touch::init(int id, Vec2 location)
{
    id_ = id;
    location_ = location;
    previousLocation_ = location;
    startLocation_ = location;
    return true;
}

void Touch::moveTo(Vec2 location)
{
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace engine
