// Waits; used between the steps of a sequence.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float seconds);
    bool init(float seconds) { return initWithDuration(seconds); }
};

}  // namespace engine
