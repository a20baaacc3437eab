// Moves the target in a straight line from where it is when started to a fixed position.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float seconds, Vec2 position);
    bool init(float seconds, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace engine
