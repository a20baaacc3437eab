// The bot's eyes: what a player could see on the screen now, and the saved values as the game
// holds them.
// It only reads; nothing here changes the game.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Texture2D;
}  // namespace engine

namespace desktop::bot {

// One picture that shows: a sprite, or the picture of a menu item a finger could press.
struct Seen {
    // The picture's file name ("w_open.png"), held by its texture; empty for a bare item.
    std::string_view picture;
    const engine::Texture2D* texture = nullptr;  // the cache's, so one name is one texture
    engine::Vec2 centre;                         // design points, origin lower left
    engine::Size size;                           // of its box in design points
    bool tappable = false;       // a visible, enabled item of a visible, enabled menu
    engine::Color3B colour;      // its tint
    std::uint8_t opacity = 255;  //
    const engine::Node* node = nullptr;
    float scaleX = 1.0f;  // of the node itself (a gauge bar's fill)
    engine::Vec2 anchor;  // the node's anchor point in design points
    engine::Vec2 top;     // the middle of its top edge (a pointing finger's tip)
    engine::Rect cut;     // the sprite's rectangle of its picture (a digit's cell)
    // Hidden this instant (a door plate between two blinks): its subtree is not looked at, nor
    // can it be tapped.
    bool hidden = false;

    // Actions run on it (a blinking door plate, a walk).
    bool moving() const;
};

class Screen {
public:
    // Looks at the running scene as drawn now.
    void look();

    // The first shown picture with that file name, or null; `tappable` asks for a button.
    const Seen* find(std::string_view picture, bool tappable = false) const;
    // Every shown picture with that file name; `blinking` takes in those hidden this instant
    // that are changing (between two blinks).
    std::vector<const Seen*> all(std::string_view picture, bool tappable = false,
                                 bool blinking = false) const;
    // The button whose box is nearest to `point` (the smallest of those that hold it), of
    // those at most `reach` across (so full-screen catchers are left out), or null.
    const Seen* nearestButton(engine::Vec2 point, float reach) const;
    const std::vector<Seen>& seen() const { return seen_; }
    // A point of the button's box that no other button's box covers (the floor under the
    // furniture), or its centre when none is free.
    engine::Vec2 uncovered(const Seen& button) const;
    // The digits shown inside the first shown picture of that name (a counter's frame), read
    // left to right from their cells of the digit sheet: each digit's cell is its value times
    // the cell width along the sheet. Each run of digits that stands apart is one number.
    std::vector<int> numbers(std::string_view frame) const;
    // The first of them, or 0.
    int number(std::string_view frame) const;

    // A saved value as the game holds and reads it (never the store, which lags behind when
    // it cannot write); `fallback` for a key the game does not keep.
    static std::int32_t value(const std::string& key, std::int32_t fallback = 0);

private:
    // The texture the cache holds under that name, or null: find and all compare textures.
    static const engine::Texture2D* textureNamed(std::string_view picture);

    std::vector<Seen> seen_;
};

}  // namespace desktop::bot
