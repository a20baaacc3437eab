// Moves the target by an offset from where it is when started.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float seconds, Vec2 offset);
    bool init(float seconds, Vec2 offset);

    void startWithTarget(Node* target) override;
    void update(float progress) override;

private:
    Vec2 offset_;
    Vec2 start_;
};

}  // namespace engine
