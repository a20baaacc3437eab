// Timing of every action kind at 1/60 s steps, sequencing, stopping, repetition and misuse.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {

using namespace engine;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Each test puts actions on nodes of the running scene and advances the director in fixed steps of
// 1/60 s, so an action of d seconds is expected to end in step d x 60. Assertions then read the
// node itself: position, opacity, visibility or the number of running actions.
class ActionTest : public EngineFixture {
protected:
    // The scene keeps the node alive, so the returned raw pointer is good only while the node
    // stays attached.
    Node* addNode()
    {
        Node* node = Node::create();
        scene_->addChild(node);
        return node;
    }

    // The step (1-based) in which the node's last action ends; 0 if still running after `limit`.
    static int stepsUntilIdle(Node* node, int limit = 400)
    {
        // Steps first and looks afterwards, so a node that is idle from the start gives 1, not 0.
        // The count begins at the call: after one earlier step, a 30-step action gives 29.
        for (int step = 1; step <= limit; ++step) {
            steps(1);
            if (node->numberOfRunningActions() == 0) {
                return step;
            }
        }
        return 0;
    }
};

struct TimingCase {
    const char* name;
    // A factory, because the pool drains after every step: an action made with the table would
    // have to survive all the steps of the cases before it.
    std::function<Action*()> make;
    // Duration x 60, or 1 for an action without duration.
    int finishStep;
};

TEST_F(ActionTest, EachKindFinishesInTheStepItsDurationEnds)
{
    Animation* animation = Animation::create();
    for (int i = 0; i < 3; ++i) {
        animation->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(i * 32.0f, 0, 32, 32)));
    }
    // Three frames of 0.1 s last 0.3 s, which is the 18 steps expected of the Animate case.
    animation->setDelayPerUnit(0.1f);
    // The cases before Animate run many steps, and each drains the pool. This reference keeps the
    // animation valid until the lambda that captured it is called.
    RefPtr<Animation> keep(animation);
    // Compound actions add no steps of their own. The sequence takes 24 + 72 = 96 steps, the spawn
    // lasts as long as its longer part (60), and five rounds of 6 steps make 30. Three rounds of
    // an instant action all fit into one step.
    const std::vector<TimingCase> cases = {
        {"DelayTime 0.4", [] { return DelayTime::create(0.4f); }, 24},
        {"MoveTo 0.5",
         [] {
             return MoveTo::create(0.5f, {10, 10});
         },
         30},
        {"MoveBy 1.0",
         [] {
             return MoveBy::create(1.0f, {10, 0});
         },
         60},
        {"FadeIn 0.25", [] { return FadeIn::create(0.25f); }, 15},
        {"FadeOut 1.2", [] { return FadeOut::create(1.2f); }, 72},
        {"FadeTo 0.1", [] { return FadeTo::create(0.1f, 128); }, 6},
        {"Blink 0.6 x1", [] { return Blink::create(0.6f, 1); }, 36},
        {"Show", [] { return Show::create(); }, 1},
        {"Hide", [] { return Hide::create(); }, 1},
        {"Place",
         [] {
             return Place::create({3, 4});
         },
         1},
        {"CallFunc", [] { return CallFunc::create([] {}); }, 1},
        {"Animate 3 x 0.1", [&] { return Animate::create(animation); }, 18},
        {"Sequence 0.4 + 1.2",
         [] { return Sequence::create(DelayTime::create(0.4f), FadeOut::create(1.2f)); }, 96},
        {"Spawn max(0.5, 1.0)",
         [] {
             return Spawn::create(MoveTo::create(0.5f, {1, 1}), DelayTime::create(1.0f));
         },
         60},
        {"Repeat 5 x 0.1", [] { return Repeat::create(DelayTime::create(0.1f), 5); }, 30},
        {"Repeat of an instant", [] { return Repeat::create(Show::create(), 3); }, 1},
    };
    for (const TimingCase& c : cases) {
        // A sprite rather than a plain node, because Animate only shows frames on a sprite and
        // logs a warning on anything else.
        Sprite* node = Sprite::create("sheet.png");
        scene_->addChild(node);
        node->runAction(c.make());
        EXPECT_EQ(stepsUntilIdle(node), c.finishStep) << c.name;
        node->removeFromParent();
    }
}

TEST_F(ActionTest, IntervalActionsReachTheirEndStateOnlyInTheirLastStep)
{
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, {300, 60}));
    node->runAction(FadeOut::create(0.5f));
    // One step short of the 30 that 0.5 s takes. At 29/30 of the way, x is near 290.
    steps(29);
    EXPECT_LT(node->getPositionX(), 300.0f);
    EXPECT_GT(node->getOpacity(), 0);
    steps(1);
    // Compared exactly: the last step has to land on the target itself, without a rounding rest
    // from the steps before.
    EXPECT_EQ(node->getPosition(), Vec2(300, 60));
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, FirstStepOfANewActionCountsItsDt)
{
    Node* node = addNode();
    // 60 units in 60 steps is one unit per step, so x shows directly how many steps were counted.
    // A first step that only started the action would leave x at 0.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    steps(1);
    EXPECT_NEAR(node->getPositionX(), 1.0f, 1e-3f);
}

TEST_F(ActionTest, NestedSequenceCallsFirstAtOnceAndLastAfterWaitAndFade)
{
    Node* node = addNode();
    // Hidden beforehand, so that the visibility checked after the first step can only come from
    // Show.
    node->setVisible(false);
    int step = 0;
    int calledA = 0;
    int calledB = 0;
    // Interval 0 calls this in every step. The expected values 1 and 96 also rely on the counter
    // running before the actions of the same step; the other way round they would read 0 and 95.
    node->schedule([&](float) { ++step; }, 0.0f, "count");
    // The inner sequence acts as a single part of the outer one. Show and the first callback use
    // up no time, so the wait (24 steps) and the fade (72) end in step 96.
    node->runAction(
        Sequence::create(Show::create(), CallFunc::create([&] { calledA = step; }),
                         Sequence::create(DelayTime::create(0.4f), FadeOut::create(1.2f)),
                         CallFunc::create([&] { calledB = step; }), nullptr));
    steps(1);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calledA, 1);
    // Brings the total to 95, the last step in which the fade is still running.
    steps(94);
    EXPECT_EQ(calledB, 0);
    steps(1);
    // The closing callback runs in the very step that ends the fade, not one later.
    EXPECT_EQ(calledB, 96);
    EXPECT_EQ(node->getOpacity(), 0);
}

TEST_F(ActionTest, StoppedSequenceNeverCallsItsLaterSteps)
{
    Node* node = addNode();
    int later = 0;
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++later; })));
    // Stops at step 10 of the 30 that the delay needs. The 60 steps that follow go well past the
    // moment the callback would have been due.
    steps(10);
    node->stopAllActions();
    steps(60);
    EXPECT_EQ(later, 0);
}

TEST_F(ActionTest, SequenceStoppedByItsOwnCallbackSkipsTheRest)
{
    Node* node = addNode();
    int later = 0;
    // The sequence is stopped from inside its own update. Both callbacks are instant and would
    // otherwise run in the same step, so the sequence must notice the stop before going on to its
    // next part.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&] { ++later; })));
    steps(3);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemovedNodeStopsItsActionsAndCallbacks)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })));
    node->schedule([&](float) { ++calls; }, 0.0f, "tick");
    // Removed before any step has run. The tick would have fired in the first step and the
    // sequence in the sixth, so a count of 0 covers both. The node is not used after this, since
    // the scene was what held it.
    node->removeFromParent();
    steps(20);
    EXPECT_EQ(calls, 0);
}

TEST_F(ActionTest, ActionsWaitWhileTheirNodeIsOutsideTheScene)
{
    // Without a parent nothing else holds the node while the pool drains, hence the RefPtr.
    RefPtr<Node> node(Node::create());
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    steps(10);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    scene_->addChild(node);
    // The full 30 steps are needed after attaching, so the ten steps spent outside the scene count
    // for nothing.
    steps(30);
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionTest, BlinkRestoresVisibilityWhenStoppedEarlyOrAtItsEnd)
{
    Node* shown = addNode();
    // Two blinks in 1 s give 30 steps each, with the first 15 hidden. Step 5 therefore falls into
    // a hidden phase. The returned pointer is the handle for stopAction.
    Action* blink = shown->runAction(Blink::create(1.0f, 2));
    steps(5);
    EXPECT_FALSE(shown->isVisible());
    shown->stopAction(blink);
    // No step lies between stopping and this check, so stopping itself has to restore the
    // visibility.
    EXPECT_TRUE(shown->isVisible());

    Node* hidden = addNode();
    hidden->setVisible(false);
    hidden->runAction(Blink::create(0.6f, 1));
    // A single blink of 36 steps is hidden up to step 18 and shown after that, so step 20 shows
    // even a node that began hidden.
    steps(20);
    EXPECT_TRUE(hidden->isVisible());
    steps(16);
    // Step 36 ends the blink and brings back the state from before it, which was hidden here.
    EXPECT_FALSE(hidden->isVisible());
}

TEST_F(ActionTest, RepeatForeverBlinkTogglesEveryHalfPeriod)
{
    Node* node = addNode();
    node->runAction(RepeatForever::create(Blink::create(0.6f, 1)));
    std::string seen;
    // Three rounds of 36 steps. More than one is needed to see that no step is lost or doubled
    // where one round passes into the next.
    for (int i = 0; i < 108; ++i) {
        steps(1);
        seen += node->isVisible() ? 'v' : '-';
    }
    const std::string period = std::string(18, '-') + std::string(18, 'v');
    EXPECT_EQ(seen, period + period + period);
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, SeveralActionsRunOnOneNodeAndStopByTag)
{
    Node* node = addNode();
    // Moves one unit per step, so x later tells in which step the move was stopped.
    Action* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(FadeTo::create(1.0f, 0));
    // Never ends by itself, so it is the one action left when the fade is done.
    node->runAction(RepeatForever::create(Blink::create(0.2f, 1)));
    EXPECT_EQ(node->numberOfRunningActions(), 3u);
    EXPECT_EQ(node->getActionByTag(7), move);
    steps(30);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), nullptr);
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    steps(30);
    // Still 30 after 60 steps: the move was stopped halfway, while the fade ran on to its end
    // undisturbed.
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionStartedDuringAStepBeginsCountingInTheNext)
{
    Node* first = addNode();
    Node* second = addNode();
    // Starts an action on another node in the middle of a step. The second node was added later,
    // so it might still have its turn in that step.
    first->runAction(CallFunc::create([second] { second->runAction(DelayTime::create(0.1f)); }));
    steps(1);
    EXPECT_EQ(second->numberOfRunningActions(), 1u);
    // 0.1 s takes six full steps from here. Had the step that started the delay been counted, it
    // would be five.
    EXPECT_EQ(stepsUntilIdle(second), 6);
}

TEST_F(ActionTest, SpawnCallsAnInstantPartOnce)
{
    Node* node = addNode();
    int calls = 0;
    node->runAction(Spawn::create(CallFunc::create([&] { ++calls; }), DelayTime::create(0.5f)));
    // Runs past the 30 steps of the spawn. The callback is done in the first step and must not run
    // again while the delay keeps the spawn going.
    steps(40);
    EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, CallFuncPassesTheNodeAndKeepsItsObjectAlive)
{
    Node* node = addNode();
    // Never gets a parent, so once the pool drains only the action keeps it alive.
    Node* packet = Node::create();
    Node* gotNode = nullptr;
    Ref* gotObject = nullptr;
    node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create(
                                                                  [&](Node* n, Ref* o) {
                                                                      gotNode = n;
                                                                      gotObject = o;
                                                                  },
                                                                  packet)));
    // The pool drains after every step; the action holds the packet meanwhile.
    steps(6);
    EXPECT_EQ(gotNode, node);
    // Compares addresses only. The sequence has ended by now and may have let go of the packet, so
    // the pointer must not be followed.
    EXPECT_EQ(gotObject, packet);
}

TEST_F(ActionTest, AnimateShowsEachFrameForItsDelay)
{
    Sprite* sprite = Sprite::create("sheet.png");
    scene_->addChild(sprite);
    Animation* animation = Animation::create();
    // The frames start at x = 0 and x = 32 of the sheet, which lets the left edge of the texture
    // rectangle tell them apart.
    for (int i = 0; i < 2; ++i) {
        animation->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(i * 32.0f, 0, 32, 32)));
    }
    animation->setDelayPerUnit(0.1f);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    std::string seen;
    // Each frame lasts 6 steps and a round 12, so 24 steps show two rounds and the change between
    // them.
    for (int i = 0; i < 24; ++i) {
        steps(1);
        seen += sprite->getTextureRect().minX() == 0.0f ? '0' : '1';
    }
    EXPECT_EQ(seen, "000000111111000000111111");
    // The sprite takes the size of the frame, not the 128 x 64 of the whole sheet.
    EXPECT_EQ(sprite->getContentSize(), Size(32, 32));
}

struct RunMisuseCase {
    const char* name;
    // Runs the misuse given the node the move already runs on, a bystander and the move.
    std::function<void(Node* mover, Node* other, Action* move)> misuse;
    // A part of the expected line; the "action: " in front is checked separately.
    const char* logged;
};

TEST_F(ActionTest, NullOrAlreadyRunningActionIsRefusedWithOneActionWarning)
{
    const std::vector<RunMisuseCase> cases = {
        {"null", [](Node* mover, Node*, Action*) { mover->runAction(nullptr); },
         "runAction: the action is null"},
        {"again on its node", [](Node* mover, Node*, Action* move) { mover->runAction(move); },
         "the action (tag 3) is already running on node (tag 1)"},
        {"on another node", [](Node*, Node* other, Action* move) { other->runAction(move); },
         "the action (tag 3) is already running on node (tag 1)"},
    };
    for (const RunMisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Node* mover = addNode();
        // The tags appear in the warning. The other node gets none, so "node (tag 1)" has to mean
        // the node that the move already runs on.
        mover->setTag(1);
        Node* other = addNode();
        Action* move = MoveBy::create(0.5f, {30, 0});
        move->setTag(3);
        mover->runAction(move);
        // The misuse happens in mid-run, after one of 30 steps. The 29 steps expected below show
        // that the move neither restarted nor advanced twice per step.
        steps(1);

        const std::vector<std::string> lines = linesLoggedBy([&] { c.misuse(mover, other, move); });

        EXPECT_THAT(lines, ElementsAre(AllOf(StartsWith("action: "), HasSubstr(c.logged))));
        EXPECT_EQ(move->getTarget(), mover);
        EXPECT_EQ(mover->numberOfRunningActions(), 1u);
        EXPECT_EQ(other->numberOfRunningActions(), 0u);
        // Stepped once per frame step to its end, and on the node it started on only.
        EXPECT_EQ(stepsUntilIdle(mover), 29);
        EXPECT_NEAR(mover->getPositionX(), 30.0f, 1e-3f);
        EXPECT_EQ(other->getPositionX(), 0.0f);
        scene_->removeAllChildren();
    }
}

TEST_F(ActionTest, AnimateOnANodeThatIsNotASpriteWarnsAndOnlyTakesItsTime)
{
    Node* node = addNode();
    node->setTag(4);
    Animation* animation = Animation::create();
    for (int i = 0; i < 3; ++i) {
        animation->addSpriteFrame(SpriteFrame::create("sheet.png", Rect(i * 32.0f, 0, 32, 32)));
    }
    animation->setDelayPerUnit(0.1f);
    bool called = false;
    // Starting the action and its first step are both recorded, so the warning is caught in either
    // place, and a second one would fail the test.
    const std::vector<std::string> lines = linesLoggedBy([&] {
        node->runAction(
            Sequence::create(Animate::create(animation), CallFunc::create([&] { called = true; })));
        steps(1);
    });
    EXPECT_THAT(lines,
                ElementsAre("action: Animate: node (tag 4) is not a sprite and shows no frames"));
    // 18 steps for the three frames, less the one already run above.
    EXPECT_EQ(stepsUntilIdle(node), 17);
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace enginetest
