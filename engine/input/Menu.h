// A layer of menu items that takes single touches at its own priority and swallows them.
#pragma once

#include <vector>

#include "engine/input/MenuItem.h"
#include "engine/scene/Layer.h"

namespace engine {

// Placed at (0, 0), so item positions are design positions when the menu's parent is a
// full-screen layer at the origin. Registered with the touch dispatcher while in the running
// scene. Claims a touch when the menu and all its ancestors are visible, the menu is enabled,
// and the box of an enabled, visible item contains the point; the first such item in child
// order wins. That item shows its selected look while the finger is on it and is activated
// when the finger lifts still inside it. A finger that slides onto another item moves the
// selection there; one that leaves every item deselects, and lifting then activates nothing.
class Menu : public Layer {
public:
    static constexpr int kDefaultTouchPriority = -128;

    // Menu::create(a, b, c); null arguments are skipped.
    template <class... Items>
    static Menu* create(Items... items)
    {
        return createWithArray({static_cast<MenuItem*>(items)...});
    }
    Menu() { addKind(NodeKind::Menu); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);

    // Children must be menu items: any other node is refused with a warning, as it could
    // never be tapped.
    using Layer::addChild;
    void addChild(Node* child, int z, int tag) override;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item being pressed, or null.
    MenuItem* getSelectedItem() const { return selectedItem_; }

    void onExit() override;
    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

private:
    MenuItem* itemForTouch(const Touch* touch) const;
    bool isShownWithAncestors() const;
    void reset();

    bool enabled_ = true;
    bool tracking_ = false;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace engine
