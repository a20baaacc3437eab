// Paying out real time as fixed frame steps.
#include "hosts/common/FrameClock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"

namespace common {

int FrameClock::advance(double realSeconds, int speed)
{
    const double step = engine::Director::kFixedStep;
    owed_ += std::clamp(realSeconds, 0.0, kMaxFrameSeconds) * std::max(speed, 1);
    // The step, a float, is a hair above 1/60 s: the slack lets a display frame of exactly 1/60 s
    // pay out its step instead of owing it to the next frame.
    const int steps = static_cast<int>(std::floor(owed_ / step + 1.0e-6));
    owed_ = std::max(0.0, owed_ - steps * step);
    return steps;
}

}  // namespace common
