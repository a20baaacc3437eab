// A tappable entry of a Menu: a node with a callback, enabled or not, selected while pressed.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// Its touch box is its content size in its own node space (so its scale and anchor count).
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    MenuItem() { addKind(NodeKind::MenuItem); }
    static MenuItem* create(Callback callback = nullptr);
    bool init() override;
    bool initWithCallback(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the callback with this item as sender (if enabled).
    virtual void activate();
    // Pressed / released look.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // True when the design-space point lies in the item's box.
    bool containsWorldPoint(Vec2 worldPoint) const;

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
