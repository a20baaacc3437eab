// Menu items.
#include "engine/input/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create(Callback callback)
{
    MenuItem* item = createObject<MenuItem>();
    if (item != nullptr) {
        item->initWithCallback(std::move(callback));
    }
    return item;
}

bool MenuItem::init()
{
    setAnchorPoint({0.5f, 0.5f});
    return Node::init();
}

bool MenuItem::initWithCallback(Callback callback)
{
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (enabled_ && callback_) {
        // The callback may replace itself or drop the item; both stay valid through the call.
        RefPtr<Ref> keep(this);
        Callback callback = callback_;
        callback(this);
    }
}

void MenuItem::selected()
{
    selected_ = true;
}

void MenuItem::unselected()
{
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(Vec2 worldPoint) const
{
    const AffineTransform toWorld = getNodeToWorldTransform();
    // A box scaled to nothing covers no point (and has no inverse).
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.0f) {
        return false;
    }
    const Vec2 local = toWorld.inverted().apply(worldPoint);
    const Size size = getContentSize();
    return Rect(0.0f, 0.0f, size.width, size.height).containsPoint(local);
}

}  // namespace engine
