// Puts the target at a position at once.
#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    bool init(Vec2 position);
    void update(float progress) override;

private:
    Vec2 position_;
};

}  // namespace engine
