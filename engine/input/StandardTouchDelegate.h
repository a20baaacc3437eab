// A touch receiver that gets every touch no targeted receiver swallowed, all at once.
#pragma once

#include <vector>

namespace engine {

class Touch;

using TouchSet = std::vector<Touch*>;

class StandardTouchDelegate {
public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const TouchSet&) {}
    virtual void touchesMoved(const TouchSet&) {}
    virtual void touchesEnded(const TouchSet&) {}
    virtual void touchesCancelled(const TouchSet&) {}
};

}  // namespace engine
