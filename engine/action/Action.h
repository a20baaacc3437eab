// The base of every action: a timed change applied to one target node.
#pragma once

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace engine {

// Times are in seconds. Sums of 1/60 s steps drift in float arithmetic, so every comparison of
// a time with a duration allows this much slack.
inline constexpr float kActionTimeEpsilon = 1.0e-4f;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action is run on `target` (or restarted inside a repeat or a sequence).
    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped. A stopped action does nothing more.
    virtual void stop();
    // Advances by one frame step.
    virtual void step(float dt) = 0;
    // Applies the state at `progress` in [0, 1] (finite actions).
    virtual void update(float progress);
    virtual bool isDone() const = 0;

    Node* getTarget() const { return target_.get(); }
    bool isRunning() const { return running_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    // Kept alive by the action while it may still change it.
    RefPtr<Node> target_;
    bool running_ = false;

private:
    int tag_ = kInvalidTag;
};

}  // namespace engine
