// Runs an action again and again until it is stopped.
#pragma once

#include "engine/action/FiniteTimeAction.h"

namespace engine {

class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> inner_;
    float elapsed_ = 0.0f;  // within the current round
};

}  // namespace engine
