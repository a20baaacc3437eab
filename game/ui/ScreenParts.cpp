// The small pieces every window and screen of the game is built from.
#include "game/ui/ScreenParts.h"

#include <cstdio>

#include "engine/core/TextureCache.h"

namespace screenparts {

namespace {

// Wraps the engine's create calls so that a missing picture comes back as null and passes through
// the placing helpers, leaving the caller one check. pictureButton is the base of fullScreenItem,
// which placeCatcher puts into a menu of its own through placeMenu. The sprite helpers and
// placeMenu finish in the header's place template, and no state is kept here between calls.
constexpr engine::Vec2 kOrigin(0.0f, 0.0f);

}  // namespace

std::string numberedPicture(const char* format, int number)
{
    char name[64];
    // The format must take exactly one int. A name longer than 63 characters is cut to fit, not
    // written past the buffer.
    std::snprintf(name, sizeof name, format, number);
    return name;
}

engine::MenuItemImage* pictureButton(const std::string& picture,
                                     engine::MenuItem::Callback callback)
{
    // The pressed image would ask the cache for a missing picture a second time, and log again.
    if (engine::TextureCache::sharedInstance().addImage(picture) == nullptr) {
        return nullptr;
    }
    return engine::MenuItemImage::create(picture, picture, std::move(callback));
}

engine::MenuItemImage* fullScreenItem(engine::MenuItem::Callback callback)
{
    engine::MenuItemImage* item = pictureButton("b_entire.png", std::move(callback));
    if (item != nullptr) {
        // Scaling works from the anchor, so with the lower-left corner at the origin the picture
        // grows only right and up; a centred anchor would put half of it off the screen.
        item->setAnchorPoint(kOrigin);
        item->setPosition(kOrigin);
        item->setScale(kFullScreenScale);
    }
    return item;
}

engine::Sprite* placeSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position,
                            int z, bool visible)
{
    return place(parent, engine::Sprite::create(picture), position, z, visible);
}

engine::Sprite* placeCornerSprite(engine::Node* parent, const std::string& picture,
                                  engine::Vec2 position, int z, bool visible)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    // Tested here because the anchor is set before place makes its own null test.
    if (sprite != nullptr) {
        sprite->setAnchorPoint(kOrigin);
    }
    return place(parent, sprite, position, z, visible);
}

engine::Menu* placeMenu(engine::Node* parent, engine::Menu* menu, int priority, int z, bool visible)
{
    if (menu == nullptr) {
        return nullptr;
    }
    menu->setTouchPriority(priority);
    return place(parent, menu, kOrigin, z, visible);
}

engine::Menu* placeCatcher(engine::Node* parent, int priority, int z,
                           engine::MenuItem::Callback callback)
{
    engine::MenuItemImage* item = fullScreenItem(std::move(callback));
    if (item == nullptr) {
        return nullptr;
    }
    return placeMenu(parent, engine::Menu::create(item), priority, z, false);
}

}  // namespace screenparts
