// Toggles the target's visibility `times` times over the duration; restores it when stopped.
#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {

// Each of the `times` periods is hidden for its first half and shown for its second half.
class Blink : public ActionInterval {
public:
    static Blink* create(float seconds, unsigned times);
    bool init(float seconds, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

private:
    unsigned times_ = 1;
    bool originalVisible_ = true;
};

}  // namespace engine
