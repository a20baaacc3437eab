// An action with a known duration; only these can be put in sequences, spawns and repeats.
#pragma once

#include "engine/action/Action.h"

namespace engine {

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }

protected:
    void setDuration(float seconds) { duration_ = seconds; }

private:
    float duration_ = 0.0f;
};

}  // namespace engine
