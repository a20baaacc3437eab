// Calls a function when reached: with nothing, with the target node, or with the target node
// and one object the action keeps alive until it is destroyed.
#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    static CallFunc* create(std::function<void(Node*)> function);
    static CallFunc* create(std::function<void(Node*, Ref*)> function, Ref* object);
    bool init(std::function<void(Node*, Ref*)> function, Ref* object);

    void update(float progress) override;

private:
    std::function<void(Node*, Ref*)> function_;
    RefPtr<Ref> object_;
};

}  // namespace engine
