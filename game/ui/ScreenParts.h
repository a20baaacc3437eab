// The small pieces every window and screen of the game is built from: picture buttons, the
// full-screen catcher, and sprites and menus placed on their parent in one call. The main
// screen places them itself; windows reach them through their layout tables (WindowLayout).
#pragma once

#include <string>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace screenparts {

// The small transparent and black pictures are stretched this much to cover the whole screen.
constexpr float kFullScreenScale = 20.0f;

// A picture name with one number in it: "w_item_%d.png" and 3 give "w_item_3.png".
std::string numberedPicture(const char* format, int number);

// A button with the same picture pressed and released. Without a callback it still takes the
// touch and does nothing, which is what catchers and blockers are for. Null when the picture
// is missing; the texture cache has then logged its name once.
engine::MenuItemImage* pictureButton(const std::string& picture,
                                     engine::MenuItem::Callback callback);

// "b_entire.png" anchored at its lower-left corner at the origin and scaled over the screen.
engine::MenuItemImage* fullScreenItem(engine::MenuItem::Callback callback);

// A made node placed on its parent; null passes through so that the caller checks once.
template <class T>
T* place(engine::Node* parent, T* node, engine::Vec2 position, int z, bool visible)
{
    if (node == nullptr) {
        return nullptr;
    }
    node->setPosition(position);
    node->setVisible(visible);
    parent->addChild(node, z);
    return node;
}

engine::Sprite* placeSprite(engine::Node* parent, const std::string& picture, engine::Vec2 position,
                            int z, bool visible);

// A picture anchored at its lower-left corner (backgrounds, plates, shades, the curtain).
engine::Sprite* placeCornerSprite(engine::Node* parent, const std::string& picture,
                                  engine::Vec2 position, int z, bool visible);

// A menu at its parent's origin with its touch priority (lower numbers are served first).
engine::Menu* placeMenu(engine::Node* parent, engine::Menu* menu, int priority, int z,
                        bool visible);

// A full-screen item alone in its menu, hidden until its owner shows the menu.
engine::Menu* placeCatcher(engine::Node* parent, int priority, int z,
                           engine::MenuItem::Callback callback);

}  // namespace screenparts
