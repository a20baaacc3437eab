// A full-screen node that can receive touches, one at a time or all at once.
#pragma once

#include "engine/input/StandardTouchDelegate.h"
#include "engine/input/TargetedTouchDelegate.h"
#include "engine/scene/Node.h"

namespace engine {

enum class TouchMode {
    AllAtOnce,  // touchesBegan/Moved/Ended/Cancelled with every touch not swallowed
    OneByOne,   // touchBegan claims single touches (targeted, see setSwallowsTouches)
};

// Content size = the design size; the position is where its lower-left corner goes. Touches
// are received only while the layer is in the running scene and touch-enabled.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate {
public:
    static Layer* create();
    bool init() override;
    ~Layer() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return touchMode_; }
    // Lower numbers are served first.
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    // One-by-one mode: a claimed touch goes to no other receiver (default true).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void onEnter() override;
    void onExit() override;

    // One-by-one handlers; the default claims nothing.
    bool touchBegan(Touch* touch) override;

private:
    void registerWithTouchDispatcher();
    void unregisterWithTouchDispatcher();
    void refreshRegistration();

    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool registered_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
};

}  // namespace engine
