// The menu's touch state machine.
#include "engine/input/Menu.h"

#include "engine/base/Guard.h"
#include "engine/input/Touch.h"

namespace engine {

// A menu follows one finger at a time, from touchBegan to touchEnded or touchCancelled. tracking_
// says that a finger is held, and selectedItem_ which item is under it, null while the finger is
// between items. itemForTouch picks the item at each event, and only a lift over the selected item
// activates it.
Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    Menu* menu = createObject<Menu>();
    if (menu == nullptr || !menu->initWithArray(items)) {
        return nullptr;
    }
    return menu;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    setPosition(0.0f, 0.0f);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kDefaultTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    for (MenuItem* item : items) {
        // Nulls are skipped, so callers may leave gaps in the list.
        if (item != nullptr) {
            addChild(item);
        }
    }
    return true;
}

void Menu::addChild(Node* child, int z, int tag)
{
    // A null child passes this check and is left to Layer::addChild.
    TOLVAN_FAIL_IF(child != nullptr && dynamic_cast<MenuItem*>(child) == nullptr, "input",
                   "addChild: node (tag %d) is not a menu item; a menu holds only items",
                   child->getTag());
    Layer::addChild(child, z, tag);
}

void Menu::onExit()
{
    // Leaving the scene in mid-press would otherwise keep tracking_ set, and touchBegan would
    // refuse every later touch.
    reset();
    Layer::onExit();
}

void Menu::reset()
{
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = nullptr;
    tracking_ = false;
}

bool Menu::isShownWithAncestors() const
{
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    for (const RefPtr<Node>& child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        if (item != nullptr && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch)
{
    // A second finger is refused while the first is tracked.
    if (tracking_ || !enabled_ || !isShownWithAncestors()) {
        return false;
    }
    MenuItem* item = itemForTouch(touch);
    if (item == nullptr) {
        return false;
    }
    selectedItem_ = item;
    item->selected();
    tracking_ = true;
    return true;
}

void Menu::touchMoved(Touch* touch)
{
    if (!tracking_) {
        return;
    }
    MenuItem* item = itemForTouch(touch);
    // Also true when both are null. Sliding from A across a gap to B unselects A, stores null,
    // then selects B.
    if (item == selectedItem_.get()) {
        return;
    }
    if (selectedItem_) {
        selectedItem_->unselected();
    }
    selectedItem_ = item;
    if (item != nullptr) {
        item->selected();
    }
}

void Menu::touchEnded(Touch* touch)
{
    if (!tracking_) {
        return;
    }
    // The local reference keeps the item alive through its callback, and the menu's state is
    // cleared first, so a callback that takes the menu off the scene finds no press to undo.
    RefPtr<MenuItem> item = std::move(selectedItem_);
    selectedItem_ = nullptr;
    tracking_ = false;
    if (!item) {
        return;
    }
    item->unselected();
    // The lift point counts too: a finger may jump off the item with no move event between.
    if (itemForTouch(touch) == item.get()) {
        item->activate();
    }
}

void Menu::touchCancelled(Touch*)
{
    reset();
}

}  // namespace engine
