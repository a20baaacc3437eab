// Fading in.
#include "engine/action/FadeIn.h"

#include <cmath>

namespace engine {

// Opacity follows progress alone, as 255 * progress rounded, so progress 0.5 sets 128.
FadeIn* FadeIn::create(float seconds)
{
    return createObject<FadeIn>(seconds);
}

void FadeIn::update(float progress)
{
    target_->setOpacity(static_cast<std::uint8_t>(std::lround(255.0f * progress)));
}

}  // namespace engine
