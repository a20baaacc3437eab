// Fading to an opacity.
#include "engine/action/FadeTo.h"

#include <cmath>

namespace engine {

// Blends from the opacity read in startWithTarget() to the one stored by init(), so update() needs
// that start call first.
FadeTo* FadeTo::create(float seconds, std::uint8_t opacity)
{
    return createObject<FadeTo>(seconds, opacity);
}

bool FadeTo::init(float seconds, std::uint8_t opacity)
{
    to_ = opacity;
    return initWithDuration(seconds);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float progress)
{
    // From 200 to 100, progress 0.25 sets 175.
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * progress)));
}

}  // namespace engine
