// Fading out.
#include "engine/action/FadeOut.h"

#include <cmath>

namespace engine {

// Opacity is 255 times the progress still left, rounded, so progress 0.25 sets 191.
FadeOut* FadeOut::create(float seconds)
{
    return createObject<FadeOut>(seconds);
}

void FadeOut::update(float progress)
{
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(255.0f * (1.0f - progress))));
}

}  // namespace engine
