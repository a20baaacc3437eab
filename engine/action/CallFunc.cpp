// The call action.
#include "engine/action/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function)
{
    if (!function) {
        return nullptr;
    }
    return createObject<CallFunc>([f = std::move(function)](Node*, Ref*) { f(); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> function)
{
    if (!function) {
        return nullptr;
    }
    return createObject<CallFunc>([f = std::move(function)](Node* node, Ref*) { f(node); },
                                  nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, Ref*)> function, Ref* object)
{
    return createObject<CallFunc>(std::move(function), object);
}

bool CallFunc::init(std::function<void(Node*, Ref*)> function, Ref* object)
{
    function_ = std::move(function);
    object_ = object;
    return static_cast<bool>(function_);
}

void CallFunc::update(float)
{
    // The target stays alive through the call even if the function removes it from the tree.
    RefPtr<Node> target = target_;
    function_(target.get(), object_.get());
}

}  // namespace engine
