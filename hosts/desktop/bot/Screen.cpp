// Reading the running scene's node tree the way the touch dispatcher and the renderer see it.
#include "hosts/desktop/bot/Screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/core/Texture2D.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppShell.h"

namespace desktop::bot {

namespace {

// The sprite's texture, without a cast: the node says what it is.
const engine::Texture2D* textureOf(const engine::Node* node)
{
    // The kind check guards the static_cast. Null is accepted, so a menu item's normal image can
    // be passed in unchecked.
    return node != nullptr && node->isKind(engine::NodeKind::Sprite)
               ? static_cast<const engine::Sprite*>(node)->getTexture()
               : nullptr;
}

// Takes the geometry from the node but the picture from the caller, because a menu item's picture
// belongs to its normal image and not to the item itself.
Seen describe(const engine::Node& node, const engine::AffineTransform& world,
              const engine::Texture2D* texture, bool tappable)
{
    Seen seen;
    seen.texture = texture;
    if (texture != nullptr) {
        seen.picture = texture->getName();
    }
    seen.node = &node;
    const engine::Size size = node.getContentSize();
    // All four corners are mapped because a rotation or a mirroring can make any of them the
    // outermost. With a scale of -1 across, a node 40 wide at x 0 spans -40 to 0: centre -20,
    // width still 40.
    const engine::Vec2 corners[4] = {world.apply({0.0f, 0.0f}), world.apply({size.width, 0.0f}),
                                     world.apply({0.0f, size.height}),
                                     world.apply({size.width, size.height})};
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Vec2& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    seen.centre = {(left + right) / 2.0f, (bottom + top) / 2.0f};
    seen.size = {right - left, top - bottom};
    seen.tappable = tappable;
    seen.colour = node.getColor();
    seen.opacity = node.getOpacity();
    seen.scaleX = node.getScaleX();
    seen.anchor = world.apply(node.getAnchorPointInPoints());
    seen.top = world.apply({size.width / 2.0f, size.height});
    if (node.isKind(engine::NodeKind::Sprite)) {
        seen.cut = static_cast<const engine::Sprite&>(node).getTextureRect();
    }
    return seen;
}

// Visible nodes only: an invisible node hides its subtree from the eye and the finger alike.
// `parent` maps the parent's space to the design screen.
void walk(const engine::Node& node, const engine::AffineTransform& parent, bool inEnabledMenu,
          std::vector<Seen>& out)
{
    // Maps this node's own space to the design screen; the children receive it as their parent
    // transform.
    const engine::AffineTransform world = parent.concat(node.getNodeToParentTransform());
    if (!node.isVisible()) {
        // A hidden sprite is still recorded, marked hidden and not tappable, so that all() can
        // return it when asked for blinking pictures.
        if (const engine::Texture2D* texture = textureOf(&node)) {
            Seen seen = describe(node, world, texture, false);
            seen.hidden = true;
            out.push_back(seen);
        }
        return;
    }
    if (node.isKind(engine::NodeKind::MenuItem)) {
        const auto& item = static_cast<const engine::MenuItem&>(node);
        const engine::Texture2D* texture =
            item.isKind(engine::NodeKind::MenuItemSprite)
                ? textureOf(static_cast<const engine::MenuItemSprite&>(item).getNormalImage())
                : nullptr;
        out.push_back(describe(item, world, texture, inEnabledMenu && item.isEnabled()));
        // The item stands for its whole subtree: its images are not walked, so they do not turn up
        // again as separate pictures.
        return;
    }
    if (const engine::Texture2D* texture = textureOf(&node)) {
        out.push_back(describe(node, world, texture, false));
    }
    // A menu sets the flag afresh from its own state, whatever it inherited; any other node passes
    // the inherited flag down to its children.
    const bool enabled =
        node.isKind(engine::NodeKind::Menu)
            ? static_cast<const engine::Menu&>(node).isEnabled() && node.isRunning()
            : inEnabledMenu;
    for (const auto& child : node.getChildren()) {
        walk(*child, world, enabled, out);
    }
}

}  // namespace

void Screen::look()
{
    // The pointers handed out by find, all and nearestButton point into this list, so they must
    // not be used after the next look().
    seen_.clear();
    if (const engine::Node* scene = engine::Director::sharedInstance().getRunningScene()) {
        walk(*scene, engine::AffineTransform::identity(), false, seen_);
    }
}

const engine::Texture2D* Screen::textureNamed(std::string_view picture)
{
    // Only a picture the cache holds can be on the screen; the cache keys textures by the name
    // the game asked for, which is the name each texture carries.
    return picture.empty()
               ? nullptr
               : engine::TextureCache::sharedInstance().textureForKey(std::string(picture));
}

const Seen* Screen::find(std::string_view picture, bool tappable) const
{
    const engine::Texture2D* texture = textureNamed(picture);
    // Without this return a null texture would match the bare menu items, whose texture is null
    // too.
    if (texture == nullptr) {
        return nullptr;
    }
    // Entries stand in walk order, a parent before its children, and the first match wins.
    for (const Seen& seen : seen_) {
        if (!seen.hidden && seen.texture == texture && (!tappable || seen.tappable)) {
            return &seen;
        }
    }
    return nullptr;
}

std::vector<const Seen*> Screen::all(std::string_view picture, bool tappable, bool blinking) const
{
    std::vector<const Seen*> found;
    const engine::Texture2D* texture = textureNamed(picture);
    if (texture == nullptr) {
        return found;
    }
    for (const Seen& seen : seen_) {
        // Hidden entries are never tappable, so asking for both tappable and blinking still leaves
        // them out.
        if ((!seen.hidden || blinking) && seen.texture == texture && (!tappable || seen.tappable)) {
            found.push_back(&seen);
        }
    }
    return found;
}

// Needs no check for hidden entries, as walk() records those as not tappable. Returns null when no
// button is small enough.
const Seen* Screen::nearestButton(engine::Vec2 point, float reach) const
{
    const Seen* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    float bestArea = std::numeric_limits<float>::max();
    for (const Seen& seen : seen_) {
        if (!seen.tappable || seen.size.width > reach || seen.size.height > reach) {
            continue;
        }
        // Distance is measured to the edge of the box and is 0 inside it. For a box centred at 100
        // and 40 wide, a point at 130 is 10 away and a point at 110 is 0 away.
        const float dx = std::max(0.0f, std::fabs(point.x - seen.centre.x) - seen.size.width / 2);
        const float dy = std::max(0.0f, std::fabs(point.y - seen.centre.y) - seen.size.height / 2);
        const float distance = std::hypot(dx, dy);
        const float area = seen.size.width * seen.size.height;
        // Several boxes holding the point all have distance 0, so the smaller area decides: a 40
        // by 40 button wins over a 200 by 200 one beneath it. On a full tie the earlier entry
        // stays.
        if (distance < bestDistance || (distance == bestDistance && area < bestArea)) {
            bestDistance = distance;
            bestArea = area;
            best = &seen;
        }
    }
    return best;
}

// Asks the live node, not the snapshot taken by look(), so the node must still exist when this is
// called.
bool Seen::moving() const
{
    return node != nullptr && node->numberOfRunningActions() > 0;
}

// Tries a grid of 7 by 7 inner points, column by column from the lower left, and returns the first
// free one. For a button centred at x 100 and 80 wide, the columns run from 70 to 130 in steps of
// 10, so the edges themselves are not tried.
engine::Vec2 Screen::uncovered(const Seen& button) const
{
    constexpr int kSteps = 8;
    const auto inside = [](const Seen& box, engine::Vec2 point) {
        return std::fabs(point.x - box.centre.x) <= box.size.width / 2 &&
               std::fabs(point.y - box.centre.y) <= box.size.height / 2;
    };
    for (int i = 1; i < kSteps; ++i) {
        for (int j = 1; j < kSteps; ++j) {
            const engine::Vec2 point{
                button.centre.x - button.size.width / 2 + button.size.width * i / kSteps,
                button.centre.y - button.size.height / 2 + button.size.height * j / kSteps};
            const bool covered = std::any_of(seen_.begin(), seen_.end(), [&](const Seen& other) {
                // The button is told from the others by its address, so it must be an entry of
                // this screen's own list. A copy would count as covered by its own original.
                return &other != &button && other.tappable && inside(other, point);
            });
            if (!covered) {
                return point;
            }
        }
    }
    return button.centre;
}

std::vector<int> Screen::numbers(std::string_view frame) const
{
    const Seen* box = find(frame);
    if (box == nullptr) {
        return {};
    }
    std::vector<const Seen*> digits;
    for (const Seen* digit : all("numbers.png")) {
        // A digit belongs to the frame when its centre lies strictly inside the box. The cell
        // width is a divisor below, so an empty cell is left out here.
        if (std::fabs(digit->centre.x - box->centre.x) < box->size.width / 2 &&
            std::fabs(digit->centre.y - box->centre.y) < box->size.height / 2 &&
            digit->cut.size.width > 0.0f) {
            digits.push_back(digit);
        }
    }
    // Walk order says nothing about reading order, so the digits are put in order from left to
    // right.
    std::sort(digits.begin(), digits.end(),
              [](const Seen* a, const Seen* b) { return a->centre.x < b->centre.x; });
    std::vector<int> found;
    float lastRight = -1.0e9f;
    for (const Seen* digit : digits) {
        // A cell starting at 60 in a sheet of cells 20 wide gives 3; rounding absorbs small float
        // errors in the division.
        const int value =
            static_cast<int>(std::lround(digit->cut.origin.x / digit->cut.size.width));
        const float left = digit->centre.x - digit->size.width / 2;
        // Digits of one number touch (their spacing is a few points at most).
        if (found.empty() || left - lastRight > digit->size.width / 2) {
            // A gap wider than half a digit starts a new number. Digits 1, 2 and 5, each 20 wide
            // and centred at 100, 118 and 160, have gaps of -2 and 22, which gives 12 and 5.
            found.push_back(value);
        } else {
            found.back() = found.back() * 10 + value;
        }
        lastRight = digit->centre.x + digit->size.width / 2;
    }
    return found;
}

// A result of 0 can mean a shown zero, a frame without digits or no such frame; numbers() tells a
// shown zero from the other two by its non-empty list.
int Screen::number(std::string_view frame) const
{
    const std::vector<int> found = numbers(frame);
    return found.empty() ? 0 : found.front();
}

// Goes through the shell and not through seen_, so it needs no look() first.
std::int32_t Screen::value(const std::string& key, std::int32_t fallback)
{
    return AppShell::savedValue(key).value_or(fallback);
}

}  // namespace desktop::bot
