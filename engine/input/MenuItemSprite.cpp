// Image menu items.
#include "engine/input/MenuItemSprite.h"

#include <cmath>
#include <cstdint>

#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// Keeps up to three child nodes as the faces of a menu item and shows at most one at a time. Each
// image setter goes through replaceImage, which swaps the child and ends in
// updateImagesVisibility. The press and enable overrides let MenuItem change its state first and
// then call the same method, so what is visible always follows from the current state.
constexpr int kNormalTag = 0x1;
constexpr int kSelectedTag = 0x2;
constexpr int kDisabledTag = 0x3;

// How much of its tint a button without a pressed picture of its own keeps while pressed.
constexpr float kPressedShade = 0.8f;

Color3B shaded(Color3B c)
{
    const auto channel = [](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::lround(v * kPressedShade));
    };
    return {channel(c.r), channel(c.g), channel(c.b)};
}

// Two sprites cut from the same rectangle of the same texture show the same picture.
bool samePicture(const Node* a, const Node* b)
{
    const auto* first = dynamic_cast<const Sprite*>(a);
    const auto* second = dynamic_cast<const Sprite*>(b);
    return first != nullptr && second != nullptr && first->getTexture() == second->getTexture() &&
           first->getTextureRect() == second->getTextureRect() &&
           first->isFlipX() == second->isFlipX() && first->isFlipY() == second->isFlipY();
}

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback)
{
    return create(normal, selected, nullptr, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback)
{
    MenuItemSprite* item = createObject<MenuItemSprite>();
    if (item == nullptr || !item->initWithImages(normal, selected, disabled, std::move(callback))) {
        return nullptr;
    }
    return item;
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback)
{
    // Checked before anything is attached, so a failed init leaves the passed nodes without a
    // parent.
    if (normal == nullptr) {
        return false;
    }
    initWithCallback(std::move(callback));
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image, int tag)
{
    // Setting the same image again must stop here: the steps below would remove the child with
    // cleanup, ending its actions, before adding it back.
    if (slot == image) {
        return;
    }
    if (slot != nullptr) {
        removeChild(slot, true);
    }
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint({0.0f, 0.0f});
        image->setPosition(0.0f, 0.0f);
        addChild(image, 0, tag);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image)
{
    replaceImage(normal_, image, kNormalTag);
    // A null image empties the slot but keeps the size taken from the last normal image.
    if (image != nullptr) {
        setContentSize(image->getContentSize());
    }
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(selected_, image, kSelectedTag);
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(disabled_, image, kDisabledTag);
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::setOpacity(std::uint8_t opacity)
{
    MenuItem::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setOpacity(opacity);
        }
    }
}

void MenuItemSprite::setColor(Color3B color)
{
    MenuItem::setColor(color);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    // Which image shows: disabled when disabled (if any), selected while pressed (if any),
    // otherwise the normal one. Pressed with no picture of its own for that (none given, or
    // the normal one again), the image shown darkens instead, so a press can still be seen.
    Node* shown = normal_;
    bool darkened = false;
    if (!isEnabled() && disabled_ != nullptr) {
        shown = disabled_;
    } else if (isEnabled() && isSelected()) {
        shown = selected_ != nullptr ? selected_ : normal_;
        darkened = selected_ == nullptr || samePicture(normal_, selected_);
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) {
            image->setVisible(image == shown);
            image->setColor(image == shown && darkened ? shaded(getColor()) : getColor());
        }
    }
}

}  // namespace engine
