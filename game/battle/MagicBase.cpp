// The magic projectile: its sheet row and its one flight picture.
#include "game/battle/MagicBase.h"

#include <new>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"

namespace {

constexpr const char* kMagicSheet = "magic.png";
constexpr float kLaneX = 320.0f;
constexpr float kStartOffset = 40.0f;
// Above the corridor's monsters and fighters.
constexpr int kShotZ = 4;

// Columns are frames and rows are kinds: frame 2 of kind 3 is the 100 x 100 square at (200, 300).
engine::Rect cell(std::int32_t magicKind, int frame)
{
    constexpr float kSize = static_cast<float>(MagicBase::kCellSize);
    return engine::Rect(kSize * static_cast<float>(frame), kSize * static_cast<float>(magicKind),
                        kSize, kSize);
}

}  // namespace

MagicBase* MagicBase::create(std::int32_t magicKind)
{
    return engine::createObject<MagicBase>(magicKind);
}

bool MagicBase::init(std::int32_t magicKind)
{
    // Stored before init(), which cuts the first picture from this kind's row.
    magicKind_ = magicKind;
    return init();
}

void MagicBase::fly(engine::Node& stage, std::int32_t magicKind, engine::Vec2 from,
                    bool towardsRight)
{
    MagicBase* magic = create(magicKind);
    if (magic == nullptr) {
        engine::Log::warn("battle", "no projectile for magic kind %d", magicKind);
        return;
    }
    // The start is shifted towards the lane: a fighter at x 200 firing right sends the shot off
    // from 240, one firing left from 160.
    const float dx = towardsRight ? kStartOffset : -kStartOffset;
    if (towardsRight) {
        magic->shootRight();
    } else {
        magic->shootLeft();
    }
    magic->setPosition(from.x + dx, from.y);
    stage.addChild(magic, kShotZ);
    // The stage holds the shot as a child, so the closing callback must detach it or spent shots
    // would pile up there.
    magic->runAction(engine::Sequence::create(
        engine::MoveTo::create(kFlightSeconds, engine::Vec2(kLaneX - dx, from.y)),
        engine::CallFunc::create([](engine::Node* node) { node->removeFromParent(); })));
}

bool MagicBase::init()
{
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create(kMagicSheet, cell(magicKind_, 0));
    if (!body_) {
        return false;
    }
    body_->setAnchorPoint({0.5f, 0.5f});
    body_->setPosition(0.0f, 0.0f);
    addChild(body_, 0);
    return true;
}

void MagicBase::shootRight()
{
    shoot(kRight);
}

void MagicBase::shootLeft()
{
    shoot(kLeft);
}

void MagicBase::shoot(std::int32_t direction)
{
    direction_ = direction;
    // The mirror is set on the node while the body sits centred at its origin, so the picture
    // flips in place.
    setScaleX(direction == kRight ? -1.0f : 1.0f);
    engine::Animation* flight = engine::Animation::create();
    flight->setDelayPerUnit(kFrameDelay);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        // Frames are cut anew for each shot, which is how a kind set by changeCharacter takes
        // effect.
        flight->addSpriteFrame(engine::SpriteFrame::create(kMagicSheet, cell(magicKind_, frame)));
    }
    // Stops only the body's picture sequence; a flight running on the node itself goes on.
    body_->stopAllActions();
    if (engine::Animate* play = engine::Animate::create(flight)) {
        body_->runAction(play);
    }
}
