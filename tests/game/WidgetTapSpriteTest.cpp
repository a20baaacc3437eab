// The touch sprite: its texture-sized hit rectangle, its notification and its registration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Ref.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/battle/Packet.h"
#include "game/ui/TapSprite.h"

namespace {

using gametest::GameFixture;

// The sprite sits at (100, 100); its hit rectangle is its texture's size centred there.
constexpr float kCentre = 100.0f;

// Puts one sprite into the running scene and collects the tap id of each TAP_SPRITE notification
// in tapIds_, in order of arrival.
class WidgetTapSpriteTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        listener_ = engine::Node::create();
        engine::NotificationCenter::sharedInstance().addObserver(
            listener_.get(),
            [this](engine::Ref* object) {
                // An object that is not a Packet is recorded as -1, so a wrong payload fails the
                // comparison instead of crashing the test.
                auto* packet = dynamic_cast<Packet*>(object);
                tapIds_.push_back(packet != nullptr ? packet->getTapId() : -1);
            },
            "TAP_SPRITE");
        sprite_ = TapSprite::create("b_empty.png");
        ASSERT_NE(sprite_, nullptr);
        sprite_->setPosition(kCentre, kCentre);
        // Differs from the 0 a new sprite has, so the id seen in a notification must be the one
        // set here.
        sprite_->setTapId(7);
        scene().addChild(sprite_);
    }

    // The observer's lambda captures this, so it must be removed before the fixture is destroyed,
    // or a later notification would reach a dead object.
    void TearDown() override
    {
        engine::NotificationCenter::sharedInstance().removeAllObservers(listener_.get());
        GameFixture::TearDown();
    }

    // Calls the sprite directly and skips touch dispatch, so the result is the sprite's own
    // decision about the point.
    bool touchBegan(float x, float y)
    {
        engine::RefPtr<engine::Touch> touch = engine::Touch::create(1, engine::Vec2(x, y));
        return sprite_->touchBegan(touch);
    }

    engine::RefPtr<engine::Node> listener_;
    // Holding a reference keeps the sprite alive after removeFromParent, so a test can add it
    // back.
    engine::RefPtr<TapSprite> sprite_;
    std::vector<int> tapIds_;
};

// The edges belong to the rectangle: its corners are claimed, and half a point beyond each side is
// not. A refused touch must also send no notification.
TEST_F(WidgetTapSpriteTest, ClaimsExactlyTheTextureRectangle)
{
    struct Case {
        float x, y;
        bool claimed;
    };
    const engine::Size size = sprite_->getTexture()->getContentSize();
    const float lowX = kCentre - size.width / 2, highX = kCentre + size.width / 2;
    const float lowY = kCentre - size.height / 2, highY = kCentre + size.height / 2;
    const Case cases[] = {
        {kCentre, kCentre, true},      {lowX, lowY, true},
        {highX, highY, true},          {highX + 0.5f, kCentre, false},
        {lowX - 0.5f, kCentre, false}, {kCentre, highY + 0.5f, false},
        {kCentre, lowY - 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("at (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        tapIds_.clear();
        EXPECT_EQ(touchBegan(c.x, c.y), c.claimed);
        EXPECT_EQ(tapIds_, c.claimed ? std::vector<int>{7} : std::vector<int>{});
    }
    EXPECT_FALSE(takeLog().empty());
}

// The centre is at 100 and a point 20 away is claimed, so the unscaled half width is at least 20.
// Doubled, it would reach 40 and claim x = 140 too, which is why that point shows whether the
// scale is ignored.
TEST_F(WidgetTapSpriteTest, ScaleDoesNotWidenTheHitRectangle)
{
    sprite_->setScale(2.0f);
    EXPECT_FALSE(touchBegan(140, 100));
    EXPECT_TRUE(touchBegan(120, 100));
}

TEST_F(WidgetTapSpriteTest, NewSpriteHandsOutTapIdZero)
{
    engine::RefPtr<TapSprite> fresh = TapSprite::create("b_empty.png");
    EXPECT_EQ(fresh->getTapId(), 0);
    EXPECT_EQ(TapSprite::create("no_such_picture.png"), nullptr);
}

// The second tap adds nothing because the sprite has left the scene. After it is added again one
// tap gives exactly one more id, so it is not registered twice.
TEST_F(WidgetTapSpriteTest, TakesTouchesOnlyWhileInTheRunningScene)
{
    tapAt(kCentre, kCentre);
    EXPECT_EQ(tapIds_, std::vector<int>{7});
    sprite_->removeFromParent();
    tapAt(kCentre, kCentre);
    EXPECT_EQ(tapIds_, std::vector<int>{7});
    scene().addChild(sprite_);
    tapAt(kCentre, kCentre);
    EXPECT_EQ(tapIds_, (std::vector<int>{7, 7}));
}

}  // namespace
