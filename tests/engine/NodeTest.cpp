// The node tree: transforms, drawing order on the quad list, ownership, scene lifecycle and the
// guards against misuse of the tree.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

namespace enginetest {
namespace {

using namespace engine;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Builds small node trees under the fixture's scene, runs steps and compares the outcome with
// values worked out by hand. Drawing is judged by the quads the renderer last received: a sprite's
// red channel serves as its name, so a whole drawing order reads as a string of digits. Tree
// misuse is judged by a text picture of the tree taken before and after the call, and lifetime by
// nodes that raise a flag when destroyed. Objects straight from create have no lasting owner and
// are freed at a step, so a test must attach or hold whatever it uses after one.
constexpr float kTolerance = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

class NodeTest : public EngineFixture {
protected:
    // A 10 x 10 cut of the sheet, tinted so each sprite can be told apart on the quad list.
    Sprite* marked(std::uint8_t mark)
    {
        Sprite* sprite = Sprite::create("sheet.png", Rect(0, 0, 10, 10));
        // The mark is stored as the red value and read back by drawnMarks as one character, so it
        // must stay within 0 to 9 to show as a digit.
        sprite->setColor({mark, 0, 0});
        sprite->setPosition(100, 100);
        return sprite;
    }

    // Runs one step so that the list reflects the tree as it now stands, then turns each quad's
    // red value into a digit in list order: red 2 followed by red 4 gives "24". A sprite that was
    // not drawn leaves no character.
    std::string drawnMarks()
    {
        steps(1);
        std::string marks;
        for (const Quad& q : renderer_.lastQuads()) {
            marks += static_cast<char>('0' + q.topLeft.color.r);
        }
        return marks;
    }
};

TEST_F(NodeTest, ChildrenDrawByZThenInsertionWithNegativeZBeforeTheParent)
{
    Sprite* parent = marked(0);
    scene_->addChild(parent);
    parent->addChild(marked(1), 2);
    parent->addChild(marked(2), -1);
    parent->addChild(marked(3), 0);
    parent->addChild(marked(4), -1);
    parent->addChild(marked(5), 2);
    parent->addChild(marked(6), 0);
    // Negative z comes first with 2 and 4 in insertion order, then the parent 0, then 3 and 6 at z
    // 0, and last 1 and 5 at z 2.
    EXPECT_EQ(drawnMarks(), "2403615");
    EXPECT_EQ(renderer_.lastQuads().size(), Director::sharedInstance().getLastQuads().size());
}

TEST_F(NodeTest, ReorderedChildDrawsLastAmongItsNewEquals)
{
    Sprite* a = marked(1);
    Sprite* b = marked(2);
    Sprite* c = marked(3);
    scene_->addChild(a, 1);
    scene_->addChild(b, 1);
    scene_->addChild(c, 0);
    EXPECT_EQ(drawnMarks(), "312");
    // The z is already 1, yet the call still counts as a move: a goes after b in the z 1 group,
    // turning 312 into 321.
    a->setZOrder(1);
    EXPECT_EQ(drawnMarks(), "321");
    b->setZOrder(-5);
    EXPECT_EQ(drawnMarks(), "231");
}

TEST_F(NodeTest, InvisibleSubtreesAndFullyTransparentSpritesDrawNothing)
{
    Sprite* parent = marked(1);
    scene_->addChild(parent);
    parent->addChild(marked(2));
    Sprite* hidden = marked(3);
    hidden->setVisible(false);
    hidden->addChild(marked(4));
    parent->addChild(hidden);
    // Opacity is the node's own: a transparent parent still shows its children.
    parent->setOpacity(0);
    EXPECT_EQ(drawnMarks(), "2");
}

TEST_F(NodeTest, QuadsWhollyOutsideTheScreenAreDropped)
{
    Node* stage = Node::create();
    scene_->addChild(stage);
    Sprite* above = marked(1);
    above->setPosition(320, 1136 + 6);  // 10 x 10, centred: lowest edge 1 point above the top
    Sprite* straddling = marked(2);
    // Centred at -4 with half height 5, it spans -9 to 1, so one point still shows and the quad
    // must be kept.
    straddling->setPosition(320, -4);
    Sprite* below = marked(3);
    below->setPosition(320, -1200);
    stage->addChild(above);
    stage->addChild(straddling);
    stage->addChild(below);
    EXPECT_EQ(drawnMarks(), "2");
    // Moving the stage by 1200 puts sprite 3 at 0, spanning -5 to 5, while sprite 2 rises to 1196
    // and leaves through the top. The decision to drop a quad therefore has to use world
    // positions, not the sprites' own.
    stage->setPosition(0, 1200);  // scrolled: the one below comes into view
    EXPECT_EQ(drawnMarks(), "3");
}

TEST_F(NodeTest, SpriteQuadCarriesTransformTextureRegionAndColour)
{
    Sprite* sprite = Sprite::create("sheet.png", Rect(32, 16, 32, 16));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    sprite->setPosition(100, 200);
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(128);
    scene_->addChild(sprite);
    steps(1);
    ASSERT_EQ(renderer_.lastQuads().size(), 1u);
    const Quad& q = renderer_.lastQuads()[0];
    EXPECT_EQ(q.texture, sprite->getTexture());
    EXPECT_EQ(q.textureHandle, sprite->getTexture()->getData().handle);
    expectNear(q.bottomLeft.position, {84, 192});
    expectNear(q.topRight.position, {116, 208});
    // The region's top edge is 16 pixels down a 64-pixel image.
    EXPECT_FLOAT_EQ(q.topLeft.u, 0.25f);
    EXPECT_FLOAT_EQ(q.topLeft.v, 0.25f);
    // The sheet is 128 x 64, so the region's right edge is (32 + 32) / 128 and its bottom edge (16
    // + 16) / 64, both 0.5.
    EXPECT_FLOAT_EQ(q.bottomRight.u, 0.5f);
    EXPECT_FLOAT_EQ(q.bottomRight.v, 0.5f);
    EXPECT_EQ(q.bottomRight.color, (Color4B{10, 20, 30, 128}));
}

TEST_F(NodeTest, NegativeScaleXMirrorsTheQuadCorners)
{
    Sprite* sprite = Sprite::create("box.png");
    sprite->setPosition(200, 300);
    // A 100 x 50 picture centred on (200, 300) spans x 150 to 250 and y 275 to 325; the negative
    // scale swaps the two x values and leaves the texture coordinates alone.
    sprite->setScaleX(-1.0f);
    scene_->addChild(sprite);
    steps(1);
    ASSERT_EQ(renderer_.lastQuads().size(), 1u);
    const Quad& q = renderer_.lastQuads()[0];
    // The image's left edge now lands on the right.
    expectNear(q.topLeft.position, {250, 325});
    expectNear(q.topRight.position, {150, 325});
    expectNear(q.bottomLeft.position, {250, 275});
    expectNear(q.bottomRight.position, {150, 275});
    EXPECT_EQ(q.topLeft.u, 0.0f);

    sprite->setScaleX(1.0f);
    // Flipping is the other way to mirror: the corners keep their places and the texture
    // coordinates swap instead, so the left corner reads u 1.
    sprite->setFlipX(true);
    steps(1);
    const Quad& flipped = renderer_.lastQuads()[0];
    expectNear(flipped.topLeft.position, {150, 325});
    EXPECT_EQ(flipped.topLeft.u, 1.0f);
}

TEST_F(NodeTest, RotationIsClockwiseAroundTheAnchor)
{
    Node* node = Node::create();
    node->setContentSize({20, 10});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 100);
    // The anchor is the box's centre (10, 5), pinned at world (100, 100). The point (20, 5) is 10
    // to its right, and a quarter turn clockwise takes that offset to 10 below.
    node->setRotation(90.0f);
    scene_->addChild(node);
    // The box's right edge centre (20, 5) turns from pointing right to pointing down.
    expectNear(node->convertToWorldSpace({20, 5}), {100, 90});
    expectNear(node->convertToNodeSpace({100, 90}), {20, 5});
}

TEST_F(NodeTest, TouchPointConvertsThroughScaledAnchoredAncestors)
{
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2.0f);
    scene_->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({40, 20});
    child->setAnchorPoint({1.0f, 0.0f});
    child->setPosition(10, 10);
    child->setScaleX(0.5f);
    parent->addChild(child);
    RefPtr<Touch> touch(Touch::create(1, {100, 70}));
    // World (100, 70) is parent (0, 10); the child's anchor point (40, 0) sits at parent (10, 10)
    // with x halved, so parent x 0 is child x 40 - 20 = 20.
    expectNear(child->convertTouchToNodeSpace(touch), {20, 0});
    // The box is in the parent's space: 40 wide halved to 20, with the anchor on the right edge at
    // x 10, so it runs from -10 to 10. The parent's scale of 2 plays no part.
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.minX(), -10.0f, kTolerance);
    EXPECT_NEAR(box.size.width, 20.0f, kTolerance);
}

TEST_F(NodeTest, LayerPositionIsItsLowerLeftCorner)
{
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(640, 1136));
    layer->setPosition(10, 20);
    scene_->addChild(layer);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    scene_->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    // Removal stops the subtree in the same call. Both pointers stay usable afterwards because no
    // step has run to free the detached nodes.
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, TreeLookupAndRemoval)
{
    Node* a = Node::create();
    Node* b = Node::create();
    scene_->addChild(a, 0, 5);
    scene_->addChild(b, 1, 6);
    EXPECT_EQ(scene_->getChildByTag(6), b);
    EXPECT_EQ(b->getParent(), scene_);
    scene_->removeChildByTag(5);
    EXPECT_EQ(scene_->getChildByTag(5), nullptr);
    EXPECT_EQ(scene_->getChildrenCount(), 1u);
    scene_->removeAllChildren();
    EXPECT_EQ(b->getParent(), nullptr);
}

// Every node of a subtree with its tag, z, running flag and the references held on it; a child
// whose parent link does not point back is marked with '!'.
std::string shape(const Node* node)
{
    // A running leaf with tag 3, z 0 and one reference reads "3 z0 on refs1". The reference count
    // is included so that a refused call which still took or dropped a hold shows up as a
    // difference.
    std::string text = std::to_string(node->getTag()) + " z" + std::to_string(node->getZOrder()) +
                       (node->isRunning() ? " on" : " off") + " refs" +
                       std::to_string(node->referenceCount());
    if (node->getChildrenCount() == 0) {
        return text;
    }
    text += " (";
    for (const RefPtr<Node>& child : node->getChildren()) {
        text += (child->getParent() == node ? "" : "!") + shape(child.get()) + "; ";
    }
    return text + ")";
}

// scene ── a ── b ── c      d ── f   (d is held outside the tree)
//       ├─ e ── i (a sprite)
//       └─ batch ── h (a sprite)
struct MisuseTree {
    // These are plain pointers and own nothing: nodes in the scene live through their parents, d
    // through the test's RefPtr and f through d.
    Scene* scene;
    Node* a;
    Node* b;
    Node* c;
    Node* d;
    Node* e;
    Node* f;
    SpriteBatchNode* batch;
    Sprite* i;
};

struct MisuseCase {
    const char* name;
    std::function<void(const MisuseTree&)> misuse;
    const char* logged;
};

TEST_F(NodeTest, MisuseOfTheTreeChangesNothingAndLogsOneSceneWarning)
{
    // The numbers in the expected texts are the tags given out in the loop below. For the scene
    // itself the text starts after the tag, since the test never sets one there.
    const std::vector<MisuseCase> cases = {
        {"adding null", [](const MisuseTree& t) { t.a->addChild(nullptr); }, "the child is null"},
        {"adding null with z and tag", [](const MisuseTree& t) { t.a->addChild(nullptr, 2, 9); },
         "the child is null"},
        {"adding a node to itself", [](const MisuseTree& t) { t.a->addChild(t.a); },
         "node (tag 1) cannot be its own child"},
        {"adding a child again", [](const MisuseTree& t) { t.a->addChild(t.b); },
         "node (tag 2) is already a child of this node (tag 1)"},
        {"adding a child again at another z", [](const MisuseTree& t) { t.a->addChild(t.b, 7); },
         "node (tag 2) is already a child of this node (tag 1)"},
        {"adding another parent's child", [](const MisuseTree& t) { t.e->addChild(t.b); },
         "node (tag 2) already has a parent (tag 1)"},
        {"adding the root below itself", [](const MisuseTree& t) { t.c->addChild(t.scene); },
         "is an ancestor of this node (tag 3)"},
        {"adding a root outside the scene below itself",
         [](const MisuseTree& t) { t.f->addChild(t.d); },
         "node (tag 4) is an ancestor of this node (tag 6)"},
        {"removing null", [](const MisuseTree& t) { t.a->removeChild(nullptr); },
         "removeChild: the child is null"},
        {"removing a grandchild", [](const MisuseTree& t) { t.a->removeChild(t.c); },
         "removeChild: node (tag 3) is not a child of this node (tag 1)"},
        {"removing another parent's child", [](const MisuseTree& t) { t.e->removeChild(t.b); },
         "removeChild: node (tag 2) is not a child of this node (tag 5)"},
        {"removing a node outside the tree", [](const MisuseTree& t) { t.a->removeChild(t.d); },
         "removeChild: node (tag 4) is not a child"},
        {"removing by a grandchild's tag", [](const MisuseTree& t) { t.a->removeChildByTag(3); },
         "no child of node (tag 1) has tag 3"},
        {"reordering null", [](const MisuseTree& t) { t.a->reorderChild(nullptr, 1); },
         "reorderChild: the child is null"},
        {"reordering another parent's child",
         [](const MisuseTree& t) { t.a->reorderChild(t.e, 4); },
         "reorderChild: node (tag 5) is not a child of this node (tag 1)"},
        {"batching a node that is not a sprite",
         [](const MisuseTree& t) { t.batch->addChild(t.d); }, "node (tag 4) is not a sprite"},
        {"batching another parent's sprite", [](const MisuseTree& t) { t.batch->addChild(t.i); },
         "node (tag 9) already has a parent (tag 5)"},
    };
    for (const MisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tagged = [](Node* node, int tag) {
            node->setTag(tag);
            return node;
        };
        MisuseTree t;
        t.scene = scene_;
        t.a = tagged(Node::create(), 1);
        t.b = tagged(Node::create(), 2);
        t.c = tagged(Node::create(), 3);
        t.d = tagged(Node::create(), 4);
        t.e = tagged(Node::create(), 5);
        t.f = tagged(Node::create(), 6);
        t.batch = SpriteBatchNode::create("sheet.png");
        t.batch->setTag(7);
        t.i = marked(1);
        t.i->setTag(9);
        // d has no parent, so without this hold the step below would free it, and f with it,
        // before the misuse runs.
        RefPtr<Node> outside(t.d);
        scene_->addChild(t.a, 2);
        t.a->addChild(t.b, 1);
        t.b->addChild(t.c);
        scene_->addChild(t.e, -1);
        t.e->addChild(t.i);
        scene_->addChild(t.batch);
        t.batch->addChild(tagged(marked(2), 8));
        t.d->addChild(t.f);
        steps(1);
        const std::string before = shape(scene_) + " | " + shape(t.d);

        const std::vector<std::string> lines = linesLoggedBy([&] { c.misuse(t); });

        EXPECT_EQ(shape(scene_) + " | " + shape(t.d), before);
        EXPECT_THAT(lines, ElementsAre(AllOf(StartsWith("scene: "), HasSubstr(c.logged))));
        scene_->removeAllChildren();
    }
}

TEST_F(NodeTest, SpriteTheBatchRefusesKeepsItsTexture)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png");
    scene_->addChild(batch);
    Node* owner = Node::create();
    scene_->addChild(owner);
    Sprite* sprite = Sprite::create("box.png", Rect(0, 0, 20, 20));
    owner->addChild(sprite);
    Texture2D* own = sprite->getTexture();
    // With equal textures a wrongly early switch would go unnoticed, so the two must differ before
    // the refusal is tried.
    ASSERT_NE(own, batch->getTexture());
    linesLoggedBy([&] { batch->addChild(sprite); });
    EXPECT_EQ(sprite->getTexture(), own);
    EXPECT_EQ(sprite->getParent(), owner);
    // Taken once it is free, it moves onto the batch's texture.
    sprite->removeFromParent();
    batch->addChild(sprite);
    EXPECT_EQ(sprite->getTexture(), batch->getTexture());
}

// Sets a caller's flag in its destructor, which lets a test see the moment the last reference
// goes. The flag must outlive the node, because the destructor writes to it.
class Tracked : public Node {
public:
    static Tracked* create(bool* destroyed)
    {
        Tracked* node = createObject<Tracked>();
        node->destroyed_ = destroyed;
        return node;
    }
    ~Tracked() override { *destroyed_ = true; }

private:
    bool* destroyed_ = nullptr;
};

TEST_F(NodeTest, UnownedObjectsAreFreedAfterAStepOwnedOnesLive)
{
    bool freeDestroyed = false;
    bool ownedDestroyed = false;
    bool heldDestroyed = false;
    Tracked::create(&freeDestroyed);
    scene_->addChild(Tracked::create(&ownedDestroyed));
    RefPtr<Tracked> held(Tracked::create(&heldDestroyed));
    steps(1);
    EXPECT_TRUE(freeDestroyed);
    EXPECT_FALSE(ownedDestroyed);
    EXPECT_FALSE(heldDestroyed);
    // After the step this RefPtr is the only holder, so clearing it destroys the node at once,
    // with no further step. Emptying the scene below does the same for the other.
    held = nullptr;
    EXPECT_TRUE(heldDestroyed);
    scene_->removeAllChildren();
    EXPECT_TRUE(ownedDestroyed);
}

TEST_F(NodeTest, ActionKeepsItsTargetAliveUntilItEnds)
{
    bool destroyed = false;
    Tracked* node = Tracked::create(&destroyed);
    scene_->addChild(node);
    node->runAction(Sequence::create(DelayTime::create(0.1f), Hide::create()));
    // Both removals pass false, which leaves the actions alone; the trip out of the tree and back
    // must not end the sequence.
    node->removeFromParentAndCleanup(false);
    scene_->addChild(node);
    scene_->removeChild(node, false);  // out of the tree, but its action holds it
    // One step is about 1/60 s, far short of the 0.1 s delay, so the sequence is still unfinished.
    // The step also drops the hold from creation, leaving the action as the only one.
    steps(1);
    EXPECT_FALSE(destroyed);
    // This releases the last reference, so node must not be used from here on.
    node->stopAllActions();
    EXPECT_TRUE(destroyed);
}

class Counter : public Node {
public:
    static Counter* create() { return createObject<Counter>(); }
    void update(float dt) override
    {
        total += dt;
        ++calls;
    }
    float total = 0.0f;
    int calls = 0;
};

TEST_F(NodeTest, ScheduledUpdateAndCallbacksRunWhileInTheScene)
{
    Counter* node = Counter::create();
    scene_->addChild(node);
    node->scheduleUpdate();
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5f, "half");
    int once = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.1f, "once");
    // Sixty steps make one second: the 0.5 s callback fires twice, and the 0.1 s one a single time
    // although its delay would fit ten times.
    steps(60);
    EXPECT_EQ(node->calls, 60);
    EXPECT_NEAR(node->total, 1.0f, 1e-4f);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(once, 1);
    node->unschedule("half");
    node->unscheduleUpdate();
    steps(60);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(node->calls, 60);
}

TEST_F(NodeTest, SpriteRetexturingAndRecutting)
{
    Sprite* sprite = Sprite::create("sheet.png", Rect(0, 0, 16, 16));
    Texture2D* box = TextureCache::sharedInstance().addImage("box.png");
    // A new texture resets the cut to the whole picture, so the size goes from 16 x 16 to 100 x
    // 50.
    sprite->setTexture(box);
    EXPECT_EQ(sprite->getTexture(), box);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    sprite->setTextureRect(Rect(10, 0, 20, 30));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 30));
    SpriteFrame* frame = SpriteFrame::create("sheet.png", Rect(64, 0, 8, 8));
    // A frame brings both its own texture and its own rectangle, so the sprite leaves the box
    // picture and takes 8 x 8 in one call.
    sprite->setDisplayFrame(frame);
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

TEST_F(NodeTest, SpriteFromAMissingPictureIsNull)
{
    Log::setRecording(true);
    EXPECT_EQ(Sprite::create("nowhere.png"), nullptr);
    const std::vector<std::string> lines = Log::takeRecorded();
    // Recording is switched off before the ASSERT, which returns early on failure and would
    // otherwise leave it on.
    Log::setRecording(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos);
}

TEST_F(NodeTest, BatchChildrenDrawFromTheBatchTexture)
{
    SpriteBatchNode* batch = SpriteBatchNode::create("sheet.png", 29);
    ASSERT_NE(batch, nullptr);
    scene_->addChild(batch);
    for (int i = 0; i < 3; ++i) {
        Sprite* digit = Sprite::create("sheet.png", Rect(i * 10.0f, 0, 10, 20));
        digit->setPosition(50.0f + 20.0f * i, 50);
        batch->addChild(digit, 0);
    }
    steps(1);
    ASSERT_EQ(renderer_.lastQuads().size(), 3u);
    for (const Quad& q : renderer_.lastQuads()) {
        EXPECT_EQ(q.texture, batch->getTexture());
    }
}

}  // namespace
}  // namespace enginetest
