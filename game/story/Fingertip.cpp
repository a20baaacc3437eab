// The pointing hand's picture and its endless tapping motion.
#include "game/story/Fingertip.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"

namespace {

// One round: a pause, then two quick taps upwards and back.
constexpr float kPause = 0.5f;
// With the pause, the two taps make a round of 0.5 + 2 * (0.15 + 0.135) = 1.07 seconds.
constexpr float kUpTime = 0.15f;
constexpr float kDownTime = 0.135f;
constexpr engine::Vec2 kRest(0.0f, 0.0f);
constexpr engine::Vec2 kRaised(0.0f, 30.0f);

}  // namespace

Fingertip* Fingertip::create()
{
    return engine::createObject<Fingertip>();
}

bool Fingertip::init()
{
    if (!Node::init()) {
        return false;
    }
    hand_ = engine::Sprite::create("hand.png");
    if (hand_ == nullptr) {
        engine::Log::error("story", "pointing hand picture hand.png missing");
        return false;
    }
    hand_->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    hand_->setPosition(kRest);
    addChild(hand_.get());
    // Each move goes to an absolute place and the round ends at kRest, where it began, so
    // repeating it neither jumps nor drifts.
    hand_->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(kPause), engine::MoveTo::create(kUpTime, kRaised),
        engine::MoveTo::create(kDownTime, kRest), engine::MoveTo::create(kUpTime, kRaised),
        engine::MoveTo::create(kDownTime, kRest))));
    // Hides the node alone. The picture keeps its own visible flag and its motion, so showing the
    // node is enough to bring the hand up.
    setVisible(false);
    return true;
}
