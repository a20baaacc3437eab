// Frame lists.
#include "engine/scene/Animation.h"

namespace engine {

// Builds a list of retained sprite frames. Null entries are dropped on the way in, so three
// pointers with one null give two frames and a duration of two delays.
Animation* Animation::create()
{
    return createObject<Animation>();
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    return createObject<Animation>(frames, delayPerUnit);
}

bool Animation::init()
{
    return true;
}

bool Animation::init(const std::vector<SpriteFrame*>& frames, float delayPerUnit)
{
    for (SpriteFrame* frame : frames) {
        addSpriteFrame(frame);
    }
    delayPerUnit_ = delayPerUnit;
    return true;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (frame != nullptr) {
        frames_.emplace_back(frame);
    }
}

}  // namespace engine
