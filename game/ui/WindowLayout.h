// Windows written as data: a window's layout is a table with one row per element (picture,
// place, z, touch priority, tap), and WindowLayout builds the window from it and keeps its parts.
//
// NOTE: rows are built in table order, and each node joins its parent as its row is built.
// Equal z draws in the order nodes joined, and menus register for touches in that order when
// the window enters the scene (at equal priority the first registered is served first): so the
// order of the rows is part of how a window looks and how its taps resolve.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/ScreenParts.h"

class CustomInterger;

namespace windowlayout {

// Parts are named by the window's own enum; this one is the window node itself.
constexpr int kWindow = -1;

// The node a row's nodes join: node `first` of `part`, or with `per` > 0 node `first + i / per`
// for the row's node i, so that each `per` nodes in turn share a parent.
struct On {
    int part;
    int first = 0;
    int per = 0;

    constexpr On(int partIn) : part(partIn) {}
    constexpr On(int partIn, int firstIn, int perIn) : part(partIn), first(firstIn), per(perIn) {}
};
// Node `node` of a part made by a repeated row.
constexpr On on(int part, int node)
{
    return On(part, node, 0);
}
// The row's node i on node first + i / per of the part.
constexpr On eachOn(int part, int per = 1, int first = 0)
{
    return On(part, first, per);
}

// Where node i of a row sits on its parent: at `first`, moved by `step` for each node before it
// on its line of `perLine` nodes (0: one endless line) and by `lineStep` for each line before
// its own; with `lines` > 0 the lines start over after that many (one grid per parent).
struct Place {
    engine::Vec2 first;
    engine::Vec2 step;
    int perLine = 0;
    engine::Vec2 lineStep;
    int lines = 0;

    constexpr Place() = default;
    constexpr Place(float x, float y) : first(x, y) {}
    constexpr Place(engine::Vec2 at) : first(at) {}

    constexpr engine::Vec2 of(int i) const
    {
        const int column = perLine > 0 ? i % perLine : i;
        int line = perLine > 0 ? i / perLine : 0;
        if (lines > 0) {
            line %= lines;
        }
        return first + step * static_cast<float>(column) + lineStep * static_cast<float>(line);
    }
};
// Nodes in a row from `first`, each `step` further.
constexpr Place line(engine::Vec2 first, engine::Vec2 step)
{
    Place place(first);
    place.step = step;
    return place;
}
// Lines of `perLine` nodes `step` apart, each line `lineStep` further; `lines` > 0 starts the
// grid over after that many lines.
constexpr Place grid(engine::Vec2 first, engine::Vec2 step, int perLine, engine::Vec2 lineStep,
                     int lines = 0)
{
    Place place = line(first, step);
    place.perLine = perLine;
    place.lineStep = lineStep;
    place.lines = lines;
    return place;
}

// What a button does when tapped: calls a public method of the window (see tap and tapEach).
using Tap = void (*)(engine::Node& window, engine::Ref* sender, int node);
// Makes the node of a `made` row; null when it cannot.
using Make = engine::Node* (*)(engine::Node& window);

namespace detail {

template <class Method>
struct MethodOf;
template <class W>
struct MethodOf<void (W::*)()> {
    using Window = W;
    static constexpr bool kTakesSender = false;
};
template <class W>
struct MethodOf<void (W::*)(engine::Ref*)> {
    using Window = W;
    static constexpr bool kTakesSender = true;
};

template <auto Method>
void callMethod(engine::Node& window, engine::Ref* sender, int)
{
    using Of = MethodOf<decltype(Method)>;
    auto& owner = static_cast<typename Of::Window&>(window);
    if constexpr (Of::kTakesSender) {
        (owner.*Method)(sender);
    } else {
        (owner.*Method)();
    }
}

template <const auto& Methods>
void callMethodOfNode(engine::Node& window, engine::Ref*, int node)
{
    using Of = MethodOf<std::remove_cvref_t<decltype(Methods[0])>>;
    (static_cast<typename Of::Window&>(window).*Methods[node])();
}

}  // namespace detail

// Calls the window's `Method`, which takes nothing or the tapped item (whose tag a `tagged`
// row sets).
template <auto Method>
inline constexpr Tap tap = &detail::callMethod<Method>;
// For a repeated row: node i calls Methods[i], a table of the window's methods.
template <const auto& Methods>
inline constexpr Tap tapEach = &detail::callMethodOfNode<Methods>;

enum class Kind : unsigned char { kPicture, kButton, kMenu, kCatcher, kDigits, kMade };

// One element of a window, or `count` alike ones. Made by the functions below; the member
// functions return a changed copy, so that a row reads as one expression.
struct Row {
    Kind kind;
    int part;
    On on;
    const char* picture = nullptr;  // may hold one %d: the node's number in the row, from 1
    Place place{};
    int z = 0;
    int priority = 0;  // menus and catchers
    Tap onTap = nullptr;
    Make make = nullptr;
    int digitCount = 0;
    int count = 1;
    bool shown = true;
    engine::Vec2 scale{1.0f, 1.0f};
    bool anchored = false;
    engine::Vec2 anchor{};
    bool tagByNode = false;
    bool pressedImage = true;
    engine::Size cut{};  // buttons drawn from that rectangle of their picture; empty: the whole
    bool spaced = false;
    int digitSpacing = 0;

    constexpr Row times(int n) const
    {
        Row row = *this;
        row.count = n;
        return row;
    }
    constexpr Row hidden() const
    {
        Row row = *this;
        row.shown = false;
        return row;
    }
    constexpr Row scaled(float both) const { return scaled(both, both); }
    constexpr Row scaled(float x, float y) const
    {
        Row row = *this;
        row.scale = {x, y};
        return row;
    }
    constexpr Row anchoredAt(engine::Vec2 point) const
    {
        Row row = *this;
        row.anchored = true;
        row.anchor = point;
        return row;
    }
    // Moves a row whose maker fixes its place, such as a blocker centred off its menu's origin.
    constexpr Row at(Place where) const
    {
        Row row = *this;
        row.place = where;
        return row;
    }
    // Each node's tag is its number in the row, from 0.
    constexpr Row tagged() const
    {
        Row row = *this;
        row.tagByNode = true;
        return row;
    }
    // A button that shows no other picture while pressed.
    constexpr Row withoutPressedImage() const
    {
        Row row = *this;
        row.pressedImage = false;
        return row;
    }
    constexpr Row cutTo(engine::Size rectangle) const
    {
        Row row = *this;
        row.cut = rectangle;
        return row;
    }
    // Digits laid out with that spacing (see CustomInterger::setDigitSpacing), showing 0.
    constexpr Row spacing(int points) const
    {
        Row row = *this;
        row.spaced = true;
        row.digitSpacing = points;
        return row;
    }
};

// A sprite of the picture.
constexpr Row picture(int part, On on, const char* file, Place place, int z)
{
    Row row{Kind::kPicture, part, on};
    row.picture = file;
    row.place = place;
    row.z = z;
    return row;
}

// An empty menu at its parent's origin; button rows fill it.
constexpr Row menu(int part, On on, int priority, int z)
{
    Row row{Kind::kMenu, part, on};
    row.priority = priority;
    row.z = z;
    return row;
}

// A button of the picture (also shown while pressed) in a menu part. Without a tap it takes the
// touch and does nothing until its owner gives it a callback.
constexpr Row button(int part, On menu, const char* file, Place place, Tap onTap = nullptr)
{
    Row row{Kind::kButton, part, menu};
    row.picture = file;
    row.place = place;
    row.onTap = onTap;
    return row;
}

// "b_entire.png" centred on its menu's origin and stretched over the whole screen: a window's
// blocker, or a closer that takes the next tap anywhere.
constexpr Row blocker(int part, On menu, Tap onTap)
{
    return button(part, menu, "b_entire.png", {0.0f, 0.0f}, onTap)
        .scaled(screenparts::kFullScreenScale);
}

// A hidden menu holding one full-screen item whose lower-left corner is at the parent's origin
// (screenparts::placeCatcher); the part is the menu.
constexpr Row catcher(int part, On on, int priority, int z, Tap onTap)
{
    Row row{Kind::kCatcher, part, on};
    row.priority = priority;
    row.z = z;
    row.onTap = onTap;
    return row;
}

// A right-aligned CustomInterger of `count` digit cells showing 0.
constexpr Row digits(int part, On on, int count, Place place, int z)
{
    Row row{Kind::kDigits, part, on};
    row.digitCount = count;
    row.place = place;
    row.z = z;
    return row;
}

// A node of another class, made by `make`.
constexpr Row made(int part, On on, Make make, Place place, int z)
{
    Row row{Kind::kMade, part, on};
    row.make = make;
    row.place = place;
    row.z = z;
    return row;
}

// The three-page switcher of a window with three pages, each with its menu part `menus`
// (node p on page p): on every page, left to right, a button to each of the two other pages in
// ascending order, then one that closes the window. The window has tapPage1, tapPage2,
// tapPage3 and tapClose.
template <class W>
inline constexpr void (W::*kPageSwitcherTaps[])() = {
    &W::tapPage2, &W::tapPage3, &W::tapClose,  // on page 1
    &W::tapPage1, &W::tapPage3, &W::tapClose,  // on page 2
    &W::tapPage1, &W::tapPage2, &W::tapClose,  // on page 3
};
inline constexpr int kSwitcherPages = 3;
inline constexpr Place kPageSwitcherSlots = grid({250.0f, 444.0f}, {55.0f, 0.0f}, 3, {0.0f, 0.0f});
template <class W>
constexpr Row pageSwitcher(int part, int menus)
{
    return button(part, eachOn(menus, kSwitcherPages), "b_empty.png", kPageSwitcherSlots,
                  tapEach<kPageSwitcherTaps<W>>)
        .times(kSwitcherPages * kSwitcherPages);
}

}  // namespace windowlayout

// Builds a window from its rows and keeps every node a row made, by part and node number.
class WindowLayout {
public:
    // Builds the rows in order on `window`, whose methods the taps call; being the ancestor of
    // every node made, it outlives them. False when a node cannot be made; a missing picture
    // has been logged by the texture cache.
    bool build(engine::Node& window, std::span<const windowlayout::Row> rows);

    // Node `node` (from 0) of a part, in the order its rows made them; out of range logs one
    // warning and answers null, as the engine does with a call it refuses.
    engine::Node* node(int part, int node = 0) const;
    engine::Sprite* sprite(int part, int node = 0) const;
    engine::MenuItemSprite* button(int part, int node = 0) const;
    // A menu or catcher part.
    engine::Menu* menu(int part, int node = 0) const;
    CustomInterger* digits(int part, int node = 0) const;
    template <class T>
    T* made(int part, int node = 0) const
    {
        return static_cast<T*>(checked(part, windowlayout::Kind::kMade, node));
    }
    // How many nodes the part's rows made; none for a part out of range.
    int count(int part) const;

private:
    struct Part {
        windowlayout::Kind kind = windowlayout::Kind::kPicture;
        std::vector<engine::RefPtr<engine::Node>> nodes;
    };

    engine::Node* makeNode(engine::Node& window, const windowlayout::Row& row, int i) const;
    engine::Node* parentOf(engine::Node& window, const windowlayout::On& on, int i) const;
    engine::Node* checked(int part, windowlayout::Kind kind, int node) const;
    // The part, or null (logged) when the layout has none of that number.
    const Part* partAt(int part) const;
    // Sets `found` to the part's node, or to null (logged) when either is out of range.
    void find(int part, int node, engine::Node*& found) const;

    std::vector<Part> parts_;
};
