// The frame step's order, the animation switch, and the design-to-surface mapping.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/core/MainQueue.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {

using namespace engine;

// Drives the shared Director and checks what a frame step does, in what order, and how the design
// area is fitted to a surface. The director is a singleton, so state set by one test would leak
// into the next without the fixture's resets. The step tests put nodes under a running scene,
// advance time, then read positions, counters or what renderer_ received; the mapping tests read
// the viewport straight after changing the sizes.
class DirectorTest : public EngineFixture {};

// Offsets are in surface pixels; a negative one means the design area overhangs the surface on
// that axis.
struct FitCase {
    const char* name;
    ResolutionPolicy policy;
    float frameWidth;
    float frameHeight;
    float scale;
    float offsetX;
    float offsetY;
};

// Both policies scale x and y alike: show all takes the smaller surface-to-design ratio, no border
// the larger. For 1536 x 2048 the ratios are 2.4 and about 1.803. Show all leaves about 382 pixels
// of width free, so offsetX is about 191; no border makes the area 2726.4 high, so offsetY is
// -339.2.
TEST_F(DirectorTest, FitPoliciesPlaceTheDesignAreaOnTheSurface)
{
    const std::vector<FitCase> cases = {
        {"exact", ResolutionPolicy::ShowAll, 640, 1136, 1.0f, 0, 0},
        {"show all, wide tablet", ResolutionPolicy::ShowAll, 1536, 2048, 2048.0f / 1136.0f,
         (1536.0f - 640.0f * 2048.0f / 1136.0f) / 2.0f, 0},
        {"show all, tall phone", ResolutionPolicy::ShowAll, 720, 1600, 720.0f / 640.0f, 0,
         (1600.0f - 1136.0f * 720.0f / 640.0f) / 2.0f},
        {"no border, wide tablet", ResolutionPolicy::NoBorder, 1536, 2048, 1536.0f / 640.0f, 0,
         (2048.0f - 1136.0f * 1536.0f / 640.0f) / 2.0f},
        {"no border, tall phone", ResolutionPolicy::NoBorder, 720, 1600, 1600.0f / 1136.0f,
         (720.0f - 640.0f * 1600.0f / 1136.0f) / 2.0f, 0},
    };
    Director& director = Director::sharedInstance();
    for (const FitCase& c : cases) {
        director.setDesignResolutionSize(640, 1136, c.policy);
        director.setFrameSize(c.frameWidth, c.frameHeight);
        const Viewport& v = director.getViewport();
        EXPECT_EQ(v.surfaceWidth, static_cast<int>(c.frameWidth)) << c.name;
        EXPECT_EQ(v.surfaceHeight, static_cast<int>(c.frameHeight)) << c.name;
        EXPECT_FLOAT_EQ(v.scaleX, c.scale) << c.name;
        EXPECT_FLOAT_EQ(v.scaleY, c.scale) << c.name;
        EXPECT_NEAR(v.offsetX, c.offsetX, 1e-3f) << c.name;
        EXPECT_NEAR(v.offsetY, c.offsetY, 1e-3f) << c.name;
        // The design area's centre is the surface's centre, and touches map back onto it.
        const Vec2 centre = director.convertToDesign({c.frameWidth / 2, c.frameHeight / 2});
        EXPECT_NEAR(centre.x, 320.0f, 1e-2f) << c.name;
        EXPECT_NEAR(centre.y, 568.0f, 1e-2f) << c.name;
        EXPECT_EQ(director.getWinSize(), Size(640, 1136)) << c.name;
    }
    // The renderer gets the viewport when a frame is drawn, so a step is needed; the last row's
    // settings are still in force.
    steps(1);
    EXPECT_FLOAT_EQ(renderer_.lastViewport().scaleX, 1600.0f / 1136.0f);
}

TEST_F(DirectorTest, NoBorderCropsTheVisibleRect)
{
    Director& director = Director::sharedInstance();
    director.setDesignResolutionSize(640, 1136, ResolutionPolicy::NoBorder);
    director.setFrameSize(1536, 2048);
    // The ratio 2.4 fits the width exactly, so x is not cropped. Of the height, 2048 / 2.4 =
    // 853.33 points remain, which centred start at y = 141.33.
    const Rect visible = director.getVisibleRect();
    EXPECT_FLOAT_EQ(visible.minX(), 0.0f);
    EXPECT_NEAR(visible.minY(), (1136.0f - 2048.0f / 2.4f) / 2.0f, 1e-2f);
    EXPECT_NEAR(visible.size.height, 2048.0f / 2.4f, 1e-2f);
}

class Recorder : public Node {
public:
    static Recorder* create(std::vector<std::string>* log)
    {
        Recorder* node = createObject<Recorder>();
        // update() dereferences the log unchecked, so build nodes through create() and keep the
        // log alive while steps run.
        node->log_ = log;
        return node;
    }
    void update(float) override { log_->push_back("update"); }

private:
    std::vector<std::string>* log_ = nullptr;
};

TEST_F(DirectorTest, StepRunsSchedulerThenActionsThenQueuedWorkThenDraws)
{
    std::vector<std::string> log;
    Recorder* node = Recorder::create(&log);
    scene_->addChild(node);
    node->scheduleUpdate();
    // An interval of 0 makes the callback due on the very next step.
    node->schedule([&](float) { log.push_back("callback"); }, 0.0f, "cb");
    node->runAction(CallFunc::create([&] { log.push_back("action"); }));
    MainQueue::sharedInstance().post([&] {
        log.push_back("queued");
        // A zero count here proves that queued work runs before the frame is drawn.
        EXPECT_EQ(renderer_.framesDrawn(), 0u);
    });
    steps(1);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "callback", "action", "queued"}));
    EXPECT_EQ(renderer_.framesDrawn(), 1u);
    EXPECT_EQ(Director::sharedInstance().getTotalFrames(), 1u);
}

TEST_F(DirectorTest, StoppedAnimationMakesStepsDoNothing)
{
    Director& director = Director::sharedInstance();
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    steps(30);
    director.stopAnimation();
    steps(30);
    // The first 30 steps cover half of the one-second move, so x is 30; had the stopped steps
    // counted, it would already be 60.
    EXPECT_EQ(director.getTotalFrames(), 30u);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    director.startAnimation();
    steps(30);
    EXPECT_NEAR(node->getPositionX(), 60.0f, 1e-3f);
}

TEST_F(DirectorTest, RealFrameTimesAreClamped)
{
    Node* node = Node::create();
    scene_->addChild(node);
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    Director::sharedInstance().step(5.0f);
    // Unclamped, 5 s would finish the one-second move at x = 100.
    EXPECT_NEAR(node->getPositionX(), 100.0f * Director::kMaxStep, 1e-3f);
}

TEST_F(DirectorTest, ReplacingTheSceneEndsTheOldOne)
{
    Node* old = scene_;
    // Without this reference the old scene could be freed on replacement, and the checks below
    // read it and its child.
    RefPtr<Node> keep(old);
    Node* child = Node::create();
    old->addChild(child);
    child->runAction(RepeatForever::create(DelayTime::create(1.0f)));
    Node* next = Node::create();
    Director::sharedInstance().runWithScene(next);
    EXPECT_FALSE(old->isRunning());
    EXPECT_TRUE(next->isRunning());
    EXPECT_EQ(Director::sharedInstance().getRunningScene(), next);
    // A repeat-forever action does not end by itself, so zero shows that replacing the scene
    // cleaned up its subtree.
    EXPECT_EQ(child->numberOfRunningActions(), 0u);
}

TEST_F(DirectorTest, RenderTextureCollectsQuadsInTargetPixels)
{
    Sprite* sprite = Sprite::create("box.png");
    sprite->setPosition(100, 100);
    scene_->addChild(sprite);
    RefPtr<RenderTexture> target(RenderTexture::create(640, 1136));
    // Visiting collects quads without a director step. The 100 x 50 box centred at (100, 100) has
    // its lower-left corner at (50, 75).
    target->visit(scene_);
    ASSERT_EQ(target->getQuads().size(), 1u);
    EXPECT_EQ(target->getQuads()[0].bottomLeft.position, Vec2(50, 75));
    // The null renderer writes no files.
    EXPECT_FALSE(RenderTexture::renderNodesToFile(640, 1136, {scene_}, "/tmp/never.jpg"));
}

}  // namespace
}  // namespace enginetest
