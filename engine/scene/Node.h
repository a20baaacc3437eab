// The scene-graph node: transform, children in drawing order, scene enter/exit, actions and
// scheduled callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/core/RenderBackend.h"

namespace engine {

class Action;
class Touch;

// What a node is, for readers of the tree (the bot's eye) that tell sprites, menu items and
// menus apart on every step without a cast per node. A subclass keeps its base's kinds.
enum class NodeKind : std::uint8_t { Sprite = 1, MenuItem = 2, MenuItemSprite = 4, Menu = 8 };

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();
    Node() = default;
    ~Node() override;

    // --- Transform (design points, y up; rotation in degrees clockwise) ---
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    // Relative to the content size: (0, 0) lower left, (1, 1) upper right.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    // Sets both scales. A negative x scale mirrors.
    void setScale(float scale);
    // The x scale (callers that set different scales read them separately).
    float getScale() const { return scaleX_; }
    void setScaleX(float scale);
    void setScaleY(float scale);
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // When set (layers and scenes), the position is where the node's lower-left corner goes;
    // the anchor still is the centre of scale and rotation.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPoint_; }

    // This node's space to its parent's, and to the running scene's root (design space).
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned hull of the transformed box).
    Rect getBoundingBox() const;

    // --- Appearance (this node only, never its children) ---
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }

    // --- Tree ---
    // NOTE: misuse changes nothing but logs a warning under "scene": adding a null node, the
    // node itself, one of its ancestors or a node that already has a parent (this one or
    // another); removing or reordering a node that is not a child; removing by a tag that no
    // child has.
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int z);
    virtual void addChild(Node* child, int z, int tag);
    // Removing stops the child's actions and callbacks unless cleanup is false.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    // The first child with that tag in drawing order, or null.
    Node* getChildByTag(int tag) const;
    // Moves the child to the new z; among equal z it now draws last.
    virtual void reorderChild(Node* child, int z);
    // Children in drawing order: ascending z, then the order they were added in.
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- Running scene ---
    // Called when the node (or an ancestor) joins / leaves the running scene. Overrides must
    // call the base, which recurses into the children in the order they were added (not the
    // drawing order), so menus that enter together register for touches in creation order.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops this subtree's actions and scheduled callbacks.
    virtual void cleanup();

    // --- Actions (run only while the node is in the running scene) ---
    // The action starts counting in the next frame step. Returns the action. A null action or
    // one already running (here or on another node) is refused with a warning under "action".
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;

    // --- Scheduling (only while the node is in the running scene) ---
    // Calls update(dt) in every frame step, before the actions.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback(elapsed seconds)` every `interval` seconds (0 = every frame step), first
    // after one interval. The key names it for unschedule; scheduling an existing key replaces it.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    // Calls `callback` once after `delay` seconds.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    // Drops every callback and the per-frame update.
    void unscheduleAllCallbacks();

    // --- Drawing ---
    // Appends the quads of this subtree (skipped if invisible) in drawing order, with
    // `parentTransform` mapping the parent's space to the target; quads wholly outside `bounds`
    // (in target space) are dropped.
    void visit(QuadList& out, const AffineTransform& parentTransform, const Rect& bounds);

    bool isKind(NodeKind kind) const { return (kinds_ & static_cast<std::uint8_t>(kind)) != 0; }

protected:
    // Set by each class's constructor.
    void addKind(NodeKind kind) { kinds_ |= static_cast<std::uint8_t>(kind); }
    // Appends this node's own quads (nothing for a plain node).
    virtual void draw(QuadList& out, const AffineTransform& transform, const Rect& bounds);

    void markTransformDirty() { transformDirty_ = true; }

private:
    bool isDescendantOf(const Node* node) const;
    void insertChild(Node* child);
    void detachChild(std::size_t index, bool cleanup);
    std::size_t indexOfChild(const Node* child) const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPoint_ = false;
    bool visible_ = true;
    bool running_ = false;
    mutable bool transformDirty_ = true;
    std::uint8_t opacity_ = 255;
    std::uint8_t kinds_ = 0;  // NodeKind bits
    Color3B color_;
    int zOrder_ = 0;
    int tag_ = kInvalidTag;
    std::uint64_t arrival_ = 0;  // when it was added to its parent, for the order of entering
    mutable AffineTransform localTransform_;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
};

}  // namespace engine
