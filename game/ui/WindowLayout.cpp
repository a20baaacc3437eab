// Building a window from its layout rows, over the screen-building pieces.
#include "game/ui/WindowLayout.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/base/Guard.h"
#include "engine/base/Log.h"
#include "engine/input/MenuItemImage.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/DigitSheet.h"
#include "game/ui/ScreenParts.h"

using windowlayout::Kind;
using windowlayout::Row;

namespace {

// Turns layout rows into a window's node tree and answers lookups in it afterwards. build() sizes
// the part table, then makes each row's nodes in turn; makeNode() finds the parent among the nodes
// already kept, creates the node by kind and attaches it. A row must therefore come after the row
// that makes its parent, or the build fails. The typed getters go through a kind check and a range
// check to the same table, so they answer null until build() has filled it.
std::string pictureOfNode(const Row& row, int i)
{
    return screenparts::numberedPicture(row.picture, i + 1);
}

engine::MenuItem::Callback callbackOf(engine::Node& window, const Row& row, int i)
{
    if (row.onTap == nullptr) {
        return nullptr;
    }
    // The callback copies the function pointer and the number, not the row, so it does not depend
    // on the row table after the build. The window is held as a plain pointer.
    engine::Node* owner = &window;
    const windowlayout::Tap onTap = row.onTap;
    return [owner, onTap, i](engine::Ref* sender) { onTap(*owner, sender, i); };
}

engine::MenuItemSprite* makeButton(engine::Node& window, const Row& row, int i)
{
    const std::string file = pictureOfNode(row, i);
    // A cut takes precedence over the pressedImage setting: both states get a sprite of the same
    // rectangle. Only the width is tested, so a cut of width 0 uses the whole picture.
    if (row.cut.width > 0.0f) {
        const engine::Rect rect(0.0f, 0.0f, row.cut.width, row.cut.height);
        engine::Sprite* normal = engine::Sprite::create(file, rect);
        engine::Sprite* pressed = engine::Sprite::create(file, rect);
        if (normal == nullptr || pressed == nullptr) {
            return nullptr;
        }
        return engine::MenuItemSprite::create(normal, pressed, callbackOf(window, row, i));
    }
    if (!row.pressedImage) {
        return engine::MenuItemImage::create(file, "", callbackOf(window, row, i));
    }
    return screenparts::pictureButton(file, callbackOf(window, row, i));
}

CustomInterger* makeDigits(const Row& row)
{
    CustomInterger* digits = CustomInterger::create();
    if (digits == nullptr) {
        return nullptr;
    }
    digits->prepareDigitCount(row.digitCount, DigitSheet::kCellWidth, DigitSheet::kCellHeight,
                              true);
    // Without spacing() the display stays as prepareDigitCount left it.
    if (row.spaced) {
        digits->setDigitSpacing(row.digitSpacing);
        digits->setNumber(0);
    }
    return digits;
}

}  // namespace

bool WindowLayout::build(engine::Node& window, std::span<const Row> rows)
{
    // The highest part number sets the table's size: rows for parts 0, 1 and 4 give five parts,
    // with 2 and 3 empty.
    int partCount = 0;
    for (const Row& row : rows) {
        partCount = std::max(partCount, row.part + 1);
    }
    // Replaces whatever an earlier build kept; the nodes that build attached stay on their window.
    parts_.assign(static_cast<std::size_t>(partCount), Part{});
    for (const Row& row : rows) {
        if (row.part < 0) {
            engine::Log::warn("ui", "window row of part %d has no part to go in", row.part);
            return false;
        }
        // Several rows may name the same part: their nodes are appended in row order, and the
        // part's kind is that of the last such row.
        Part& part = parts_[static_cast<std::size_t>(row.part)];
        part.kind = row.kind;
        for (int i = 0; i < row.count; ++i) {
            engine::Node* node = makeNode(window, row, i);
            if (node == nullptr) {
                if (row.kind == Kind::kDigits || row.kind == Kind::kMade) {
                    engine::Log::error("ui", "window part %d could not be made", row.part);
                }
                // Nodes made before the failure stay attached to the window and kept in parts_, so
                // a false result means a partly built window.
                return false;
            }
            part.nodes.emplace_back(node);
        }
    }
    return true;
}

engine::Node* WindowLayout::makeNode(engine::Node& window, const Row& row, int i) const
{
    engine::Node* parent = parentOf(window, row.on, i);
    if (parent == nullptr) {
        return nullptr;
    }
    const engine::Vec2 position = row.place.of(i);
    // Menus and catchers return from here already attached, so a row's place, scale, anchor and
    // tag have no effect on them.
    switch (row.kind) {
        case Kind::kMenu:
            return screenparts::placeMenu(parent, engine::Menu::create(), row.priority, row.z,
                                          row.shown);
        case Kind::kCatcher:
            return screenparts::placeCatcher(parent, row.priority, row.z,
                                             callbackOf(window, row, i));
        default:
            break;
    }

    engine::Node* node = nullptr;
    switch (row.kind) {
        case Kind::kPicture:
            node = engine::Sprite::create(pictureOfNode(row, i));
            break;
        case Kind::kButton:
            node = makeButton(window, row, i);
            break;
        case Kind::kDigits:
            node = makeDigits(row);
            break;
        case Kind::kMade:
            node = row.make(window);
            break;
        case Kind::kMenu:
        case Kind::kCatcher:
            break;
    }
    if (node == nullptr) {
        return nullptr;
    }
    if (row.anchored) {
        node->setAnchorPoint(row.anchor);
    }
    // A scale of 1 is not written, so a made node keeps the scale its maker gave it.
    if (row.scale.x != 1.0f || row.scale.y != 1.0f) {
        node->setScaleX(row.scale.x);
        node->setScaleY(row.scale.y);
    }
    if (row.tagByNode) {
        node->setTag(i);
    }
    // Buttons join their menu without a z, so the z of a button row is not used and their order in
    // the menu follows the rows.
    if (row.kind == Kind::kButton) {
        assert(dynamic_cast<engine::Menu*>(parent) != nullptr && "buttons go in menus");
        node->setPosition(position);
        node->setVisible(row.shown);
        parent->addChild(node);
        return node;
    }
    return screenparts::place(parent, node, position, row.z, row.shown);
}

engine::Node* WindowLayout::parentOf(engine::Node& window, const windowlayout::On& on, int i) const
{
    if (on.part == windowlayout::kWindow) {
        return &window;
    }
    // With first 0 and per 3, nodes 0 to 2 go on parent 0, nodes 3 to 5 on parent 1 and nodes 6 to
    // 8 on parent 2. With per 0 the whole row shares node `first`.
    return this->node(on.part, on.first + (on.per > 0 ? i / on.per : 0));
}

const WindowLayout::Part* WindowLayout::partAt(int part) const
{
    if (part < 0 || part >= static_cast<int>(parts_.size())) {
        engine::Log::warn("ui", "window part %d is not in the layout", part);
        return nullptr;
    }
    return &parts_[static_cast<std::size_t>(part)];
}

void WindowLayout::find(int part, int node, engine::Node*& found) const
{
    // Cleared first, so that each early exit below leaves the caller with null.
    found = nullptr;
    const Part* made = partAt(part);
    if (made == nullptr) {
        return;
    }
    TOLVAN_FAIL_IF(node < 0 || node >= static_cast<int>(made->nodes.size()), "ui",
                   "window part %d has no node %d", part, node);
    found = made->nodes[static_cast<std::size_t>(node)].get();
}

// The kind is compared only in the assert, so with NDEBUG a wrong kind goes unnoticed and the
// getters' static_cast relies on the caller asking for the right one. A catcher also passes as a
// menu.
engine::Node* WindowLayout::checked(int part, [[maybe_unused]] Kind kind, int node) const
{
    const Part* made = partAt(part);
    if (made == nullptr) {
        return nullptr;
    }
    assert((made->kind == kind || (kind == Kind::kMenu && made->kind == Kind::kCatcher)) &&
           "a window part asked for as another kind");
    return this->node(part, node);
}

engine::Node* WindowLayout::node(int part, int node) const
{
    engine::Node* found = nullptr;
    find(part, node, found);
    return found;
}

engine::Sprite* WindowLayout::sprite(int part, int node) const
{
    return static_cast<engine::Sprite*>(checked(part, Kind::kPicture, node));
}

engine::MenuItemSprite* WindowLayout::button(int part, int node) const
{
    return static_cast<engine::MenuItemSprite*>(checked(part, Kind::kButton, node));
}

engine::Menu* WindowLayout::menu(int part, int node) const
{
    return static_cast<engine::Menu*>(checked(part, Kind::kMenu, node));
}

CustomInterger* WindowLayout::digits(int part, int node) const
{
    return static_cast<CustomInterger*>(checked(part, Kind::kDigits, node));
}

int WindowLayout::count(int part) const
{
    // A part in range that no row filled also counts 0, but without the warning.
    const Part* made = partAt(part);
    return made == nullptr ? 0 : static_cast<int>(made->nodes.size());
}
