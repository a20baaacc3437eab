// Node transform, tree and lifecycle.
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Guard.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/input/Touch.h"

namespace engine {

Node* Node::create()
{
    return createObject<Node>();
}

bool Node::init()
{
    return true;
}

// Children can outlive this node when something else holds a reference, so their raw parent
// pointers are cleared here. The scheduler must drop its entries for this node too, or it would go
// on calling for a destroyed target.
Node::~Node()
{
    for (RefPtr<Node>& child : children_) {
        child->parent_ = nullptr;
    }
    Director::sharedInstance().getScheduler().unscheduleAll(this);
}

void Node::setPosition(Vec2 position)
{
    position_ = position;
    transformDirty_ = true;
}

void Node::setAnchorPoint(Vec2 anchor)
{
    anchorPoint_ = anchor;
    transformDirty_ = true;
}

// In the node's own unscaled units: a size of 200 x 100 with anchor (0.5, 0.5) gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(Size size)
{
    contentSize_ = size;
    transformDirty_ = true;
}

void Node::setScale(float scale)
{
    scaleX_ = scale;
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setScaleX(float scale)
{
    scaleX_ = scale;
    transformDirty_ = true;
}

void Node::setScaleY(float scale)
{
    scaleY_ = scale;
    transformDirty_ = true;
}

void Node::setRotation(float degrees)
{
    rotation_ = degrees;
    transformDirty_ = true;
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchorPoint_ = ignore;
    transformDirty_ = true;
}

// Rebuilt on demand: the setters just mark it dirty, so several changes in a row cost one
// computation. Any new setter for a value used here must set transformDirty_ too, or the old
// matrix stays in use.
const AffineTransform& Node::getNodeToParentTransform() const
{
    if (transformDirty_) {
        float cosine = 1.0f;
        float sine = 0.0f;
        // Without rotation the sine and cosine stay exactly 0 and 1, with no rounding and no
        // trigonometry.
        if (rotation_ != 0.0f) {
            const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
            cosine = std::cos(radians);
            sine = std::sin(radians);
        }
        // Clockwise rotation in a y-up space, applied after the scale, around the anchor.
        AffineTransform t;
        // A point maps to x' = a*x + c*y + tx and y' = b*x + d*y + ty. At 90 degrees and scale 1
        // this gives a = 0, b = -1, c = 1, d = 0, so (1, 0) goes to (0, -1), a clockwise turn.
        t.a = cosine * scaleX_;
        t.b = -sine * scaleX_;
        t.c = sine * scaleY_;
        t.d = cosine * scaleY_;
        const Vec2 anchor = getAnchorPointInPoints();
        Vec2 origin = position_;
        // The position then names the lower-left corner of the unscaled, unrotated box, while the
        // anchor remains the pivot for scale and rotation.
        if (ignoreAnchorPoint_) {
            origin = origin + anchor;
        }
        // Chosen so that the anchor lands on origin. For position (100, 100), size 40 x 20, anchor
        // (0.5, 0.5) and scale 2, tx = 100 - 2*20 = 60 and ty = 100 - 2*10 = 80, so the box covers
        // x 60 to 140 and y 80 to 120.
        t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
        localTransform_ = t;
        transformDirty_ = false;
    }
    return localTransform_;
}

// Walks up to the root, putting each ancestor's transform outside the result so far. Only the
// local matrices are cached, so each call costs one multiplication per ancestor.
AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

// The box is in the parent's space. All four corners are needed because rotation or a negative
// scale can make any of them the extreme one; a 40 x 20 node turned by 90 degrees gives a 20 x 40
// box.
Rect Node::getBoundingBox() const
{
    const AffineTransform& t = getNodeToParentTransform();
    const Vec2 corners[4] = {t.apply({0.0f, 0.0f}), t.apply({contentSize_.width, 0.0f}),
                             t.apply({0.0f, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Goes through the parent so that its child list stays sorted. Without a parent the value is just
// stored, and addChild(child) uses it later.
void Node::setZOrder(int z)
{
    if (parent_ != nullptr) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

void Node::addChild(Node* child)
{
    // A null child goes on to the full overload, whose guard reports it.
    addChild(child, child != nullptr ? child->zOrder_ : 0,
             child != nullptr ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int z)
{
    addChild(child, z, child != nullptr ? child->tag_ : kInvalidTag);
}

void Node::addChild(Node* child, int z, int tag)
{
    TOLVAN_FAIL_IF(child == nullptr, "scene", "addChild: the child is null");
    TOLVAN_FAIL_IF(child == this, "scene", "addChild: node (tag %d) cannot be its own child", tag_);
    TOLVAN_FAIL_IF(child->parent_ == this, "scene",
                   "addChild: node (tag %d) is already a child of this node (tag %d)", child->tag_,
                   tag_);
    TOLVAN_FAIL_IF(child->parent_ != nullptr, "scene",
                   "addChild: node (tag %d) already has a parent (tag %d)", child->tag_,
                   child->parent_->tag_);
    // A cycle would make the walks along parent_ and the recursive visits endless.
    TOLVAN_FAIL_IF(isDescendantOf(child), "scene",
                   "addChild: node (tag %d) is an ancestor of this node (tag %d)", child->tag_,
                   tag_);
    // The z order must be set before insertChild, which sorts by it, and the parent before
    // onEnter, which may use it.
    child->zOrder_ = z;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    // Under a node that is not running, the child enters later, from this node's own onEnter.
    if (running_) {
        child->onEnter();
    }
}

// Needs children_ sorted by z and keeps it so: into z values 0, 0, 5 a new 0 goes at index 2. The
// arrival number is drawn from one counter for all nodes and is renewed by reorderChild too, so
// reordering a child to the z it already has moves it behind its equals.
void Node::insertChild(Node* child)
{
    static std::uint64_t arrivals = 0;
    child->arrival_ = ++arrivals;
    // After every child of lower or equal z: equal z keeps the order of addition.
    const auto at = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                     [](int z, const RefPtr<Node>& n) { return z < n->zOrder_; });
    children_.insert(at, RefPtr<Node>(child));
}

bool Node::isDescendantOf(const Node* node) const
{
    for (const Node* p = parent_; p != nullptr; p = p->parent_) {
        if (p == node) {
            return true;
        }
    }
    return false;
}

// Returns the child count when the node is not in the list; callers compare against that.
std::size_t Node::indexOfChild(const Node* child) const
{
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    return children_.size();
}

// The index must be valid. The parent pointer is cleared last, so the child can still reach its
// parent during onExit and cleanup.
void Node::detachChild(std::size_t index, bool cleanup)
{
    // Keep the child alive until it is fully detached: onExit may run game code.
    RefPtr<Node> child = children_[index];
    if (running_) {
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    // Looked up again because onExit or cleanup may have changed the list, leaving the old index
    // on another child or past the end.
    const std::size_t now = indexOfChild(child.get());
    if (now < children_.size()) {
        children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(now));
    }
    child->parent_ = nullptr;
}

void Node::removeChild(Node* child, bool cleanup)
{
    TOLVAN_FAIL_IF(child == nullptr, "scene", "removeChild: the child is null");
    TOLVAN_FAIL_IF(child->parent_ != this, "scene",
                   "removeChild: node (tag %d) is not a child of this node (tag %d)", child->tag_,
                   tag_);
    const std::size_t index = indexOfChild(child);
    assert(index < children_.size() && "a node is listed by its parent");
    detachChild(index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    Node* child = getChildByTag(tag);
    TOLVAN_FAIL_IF(child == nullptr, "scene",
                   "removeChildByTag: no child of node (tag %d) has tag %d", tag_, tag);
    removeChild(child, cleanup);
}

// Takes the last child each round and checks the list afresh, so children added by an onExit along
// the way are removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    while (!children_.empty()) {
        detachChild(children_.size() - 1, cleanup);
    }
}

// The parent's reference may be the last one, so this node may be gone when the call returns;
// nothing here may touch a member after it.
void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

// Searches direct children in list order, so among equal tags the one with the lowest z wins, then
// the earliest placed.
Node* Node::getChildByTag(int tag) const
{
    for (const RefPtr<Node>& child : children_) {
        if (child->tag_ == tag) {
            return child.get();
        }
    }
    return nullptr;
}

void Node::reorderChild(Node* child, int z)
{
    TOLVAN_FAIL_IF(child == nullptr, "scene", "reorderChild: the child is null");
    TOLVAN_FAIL_IF(child->parent_ != this, "scene",
                   "reorderChild: node (tag %d) is not a child of this node (tag %d)", child->tag_,
                   tag_);
    const std::size_t index = indexOfChild(child);
    assert(index < children_.size() && "a node is listed by its parent");
    // The erase drops the parent's reference, which could otherwise destroy the child before it is
    // inserted again. The child stays attached throughout, with no onExit or onEnter.
    RefPtr<Node> keep = children_[index];
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->zOrder_ = z;
    insertChild(child);
}

void Node::onEnter()
{
    running_ = true;
    // A copy: an onEnter may add or remove children. Children added meanwhile enter through
    // addChild, as this node is running already.
    std::vector<RefPtr<Node>> entering = children_;
    // Children enter in order of arrival, not in drawing order: one added first with z 5 enters
    // before one added second with z 0.
    std::stable_sort(
        entering.begin(), entering.end(),
        [](const RefPtr<Node>& a, const RefPtr<Node>& b) { return a->arrival_ < b->arrival_; });
    for (const RefPtr<Node>& child : entering) {
        // An earlier sibling's onEnter may have removed this child or already caused it to enter.
        if (!child->running_ && child->parent_ == this) {
            child->onEnter();
        }
    }
}

void Node::onExit()
{
    // Cleared before the walk, so a child added from some onExit is not started by addChild.
    running_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // Holds the child in case its own onExit removes it from the list.
        RefPtr<Node> child = children_[i];
        if (child->running_) {
            child->onExit();
        }
    }
}

// Stops actions and scheduled callbacks in the whole subtree but leaves the tree itself intact.
// Removing a child without cleanup skips this, so its actions and callbacks stay registered for
// when it is added again.
void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    for (std::size_t i = 0; i < children_.size(); ++i) {
        RefPtr<Node> child = children_[i];
        child->cleanup();
    }
}

Action* Node::runAction(Action* action)
{
    Director::sharedInstance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions()
{
    Director::sharedInstance().getActionManager().removeAllActionsFromTarget(this);
}

// Passes no target, unlike stopActionByTag, which limits the search to this node.
void Node::stopAction(Action* action)
{
    Director::sharedInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    Director::sharedInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return Director::sharedInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const
{
    return Director::sharedInstance().getActionManager().numberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate()
{
    Director::sharedInstance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate()
{
    Director::sharedInstance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

// The interval is passed a second time as the initial delay, so with 0.5 the first call comes
// after half a second rather than at once.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key)
{
    Director::sharedInstance().getScheduler().schedule(this, key, std::move(callback), interval,
                                                       Scheduler::kRepeatForever, interval);
}

// A repeat count of 0 means the single call after the delay.
void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key)
{
    Director::sharedInstance().getScheduler().schedule(this, key, std::move(callback), 0.0f, 0,
                                                       delay);
}

void Node::unschedule(const std::string& key)
{
    Director::sharedInstance().getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks()
{
    Director::sharedInstance().getScheduler().unscheduleAll(this);
}

// Draws back to front: children with negative z, then the node itself, then the rest. With
// children at -1, 0 and 3 the node is drawn between -1 and 0. This relies on children_ being
// sorted by z. An invisible node hides its whole subtree.
void Node::visit(QuadList& out, const AffineTransform& parentTransform, const Rect& bounds)
{
    if (!visible_) {
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentTransform());
    // Taken once for both loops, so no draw may remove children from this node during the visit.
    const std::size_t count = children_.size();
    std::size_t i = 0;
    for (; i < count && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(out, transform, bounds);
    }
    draw(out, transform, bounds);
    for (; i < count; ++i) {
        children_[i]->visit(out, transform, bounds);
    }
}

// A plain node adds no quads; it just groups and transforms its children.
void Node::draw(QuadList&, const AffineTransform&, const Rect&) {}

}  // namespace engine
