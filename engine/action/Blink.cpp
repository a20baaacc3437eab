// Blinking.
#include "engine/action/Blink.h"

#include <cmath>

namespace engine {

Blink* Blink::create(float seconds, unsigned times)
{
    return createObject<Blink>(seconds, times);
}

bool Blink::init(float seconds, unsigned times)
{
    times_ = times;
    return times > 0 && initWithDuration(seconds);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::stop()
{
    target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float progress)
{
    // Position inside the current period in (0, 1]; a period's end belongs to it, so the node
    // is shown in the last step of every period.
    const float periods = progress * static_cast<float>(times_);
    const float within = periods - std::ceil(periods - kActionTimeEpsilon) + 1.0f;
    target_->setVisible(within > 0.5f + kActionTimeEpsilon);
}

}  // namespace engine
