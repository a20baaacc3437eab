// Frame animation.
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createObject<Animate>(animation);
}

// Refusing an animation without frames lets update rely on a count of at least 1, which its clamp
// needs for a valid range.
bool Animate::init(Animation* animation)
{
    if (animation == nullptr || animation->getFrames().empty()) {
        return false;
    }
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target)
{
    // Still started, so a sequence around it keeps its timing; it just has nothing to show.
    if (dynamic_cast<Sprite*>(target) == nullptr) {
        Log::warn("action", "Animate: node (tag %d) is not a sprite and shows no frames",
                  target != nullptr ? target->getTag() : Node::kInvalidTag);
    }
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after a start or restart sets its picture even if
    // it is the one shown last.
    shown_ = -1;
}

void Animate::update(float progress)
{
    const auto& frames = animation_->getFrames();
    const int count = static_cast<int>(frames.size());
    const float position = progress * static_cast<float>(count);
    // With 4 frames, progress 0.25 gives position 1.0, still frame 0, and 0.26 gives 1.04, frame
    // 1. The slack absorbs float drift at a boundary; the clamp turns the -1 from progress 0 into
    // frame 0.
    const int index =
        std::clamp(static_cast<int>(std::ceil(position - kActionTimeEpsilon)) - 1, 0, count - 1);
    if (index == shown_) {
        return;
    }
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target_.get())) {
        sprite->setDisplayFrame(frames[static_cast<std::size_t>(index)].get());
    }
}

}  // namespace engine
