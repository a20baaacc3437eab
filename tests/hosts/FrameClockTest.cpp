// The window game's clock: at every game speed and display rate it pays out fixed steps at 60
// per game second, so the battle's frame counters and the actions' seconds keep pace.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"
#include "hosts/common/FrameClock.h"

namespace {

using common::FrameClock;

struct Pace {
    double hertz;  // display frames per real second (20: a machine that cannot keep up)
    int speed;     // the F key's game speed
};

constexpr Pace kPaces[] = {{60, 1},  {60, 2}, {60, 4}, {144, 1}, {144, 2},
                           {144, 4}, {75, 2}, {30, 1}, {30, 4},  {20, 4}};

std::string name(const Pace& pace)
{
    return std::to_string(static_cast<int>(pace.hertz)) + " Hz x" + std::to_string(pace.speed);
}

TEST(FrameClockTest, SixtyStepsPerGameSecondOnEveryDisplayAtEverySpeed)
{
    for (const Pace& pace : kPaces) {
        FrameClock clock;
        long steps = 0;
        const int frames = static_cast<int>(pace.hertz) * 3;  // three real seconds
        for (int i = 0; i < frames; ++i) {
            steps += clock.advance(1.0 / pace.hertz, pace.speed);
        }
        EXPECT_NEAR(steps, 180L * pace.speed, 1) << name(pace);
    }
}

TEST(FrameClockTest, AStallCountsAsOneLongFrameAndTheBackgroundOwesNothing)
{
    FrameClock clock;
    const int perLongFrame = static_cast<int>(std::lround(FrameClock::kMaxFrameSeconds * 60.0));
    EXPECT_EQ(clock.advance(2.0, 1), perLongFrame);
    EXPECT_EQ(clock.advance(2.0, 4), 4 * perLongFrame);
    EXPECT_EQ(clock.advance(-1.0, 4), 0) << "a clock that went back pays nothing";
    EXPECT_EQ(clock.advance(0.01, 1), 0) << "less than a step is owed";
    clock.reset();
    EXPECT_EQ(clock.advance(0.01, 1), 0) << "the reset forgot what was owed";
}

class FrameClockPaceTest : public enginetest::EngineFixture {};

// A per-frame counter stands for the battle's frame timers, a 2 s delay for every walk, fade
// and wait: when the delay ends the counter must show 2 s of steps whatever the display and
// the speed, and the real time it took must be 2 s over the speed.
TEST_F(FrameClockPaceTest, FrameCountersAndActionsKeepPaceAtEverySpeed)
{
    engine::Director& director = engine::Director::sharedInstance();
    for (const Pace& pace : kPaces) {
        engine::Node* node = engine::Node::create();
        scene_->addChild(node);
        int counted = -1;
        int countedAtTheEnd = -1;
        node->schedule([&counted](float) { ++counted; }, 0.0f, "frames");
        node->runAction(
            engine::Sequence::create(engine::DelayTime::create(2.0f),
                                     engine::CallFunc::create([&] { countedAtTheEnd = counted; })));
        FrameClock clock;
        int displayFrames = 0;
        while (countedAtTheEnd < 0 && displayFrames < 10000) {
            ++displayFrames;
            const int steps = clock.advance(1.0 / pace.hertz, pace.speed);
            for (int i = 0; i < steps; ++i) {
                director.step(engine::Director::kFixedStep);
            }
        }
        EXPECT_NEAR(countedAtTheEnd, 120, 1) << name(pace);
        EXPECT_NEAR(displayFrames / pace.hertz, 2.0 / pace.speed, 2.0 / pace.hertz) << name(pace);
        node->removeFromParent();
    }
}

}  // namespace
