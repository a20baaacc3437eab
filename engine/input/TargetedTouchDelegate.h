// A touch receiver that gets one touch at a time and claims the touches it wants.
#pragma once

namespace engine {

class Touch;

class TargetedTouchDelegate {
public:
    virtual ~TargetedTouchDelegate() = default;
    // True claims the touch: its moves and its end come to this receiver.
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
};

}  // namespace engine
