// The touch sprite: registration with the dispatcher, the hit test and the notification.
#include "game/ui/TapSprite.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/Touch.h"
#include "game/battle/Packet.h"

namespace {

// Turns a touch on the sprite's picture into a notification. Entering the scene registers the
// sprite with the touch dispatcher and leaving it undoes that, with registered_ keeping the two
// paired. While registered, a touch that begins inside the picture's rectangle is posted as a
// Packet with the tap id and claimed.
constexpr int kTouchPriority = 0;

}  // namespace

TapSprite* TapSprite::create(const char* imageFile)
{
    return engine::createObject<TapSprite>(imageFile);
}

bool TapSprite::init(const char* imageFile)
{
    return initWithImage(imageFile);
}

bool TapSprite::initWithImage(const char* imageFile)
{
    if (imageFile == nullptr || !Sprite::initWithFile(imageFile)) {
        return false;
    }
    tapId_ = 0;
    return true;
}

void TapSprite::onEnter()
{
    Sprite::onEnter();
    // Entering again without an exit in between must not add the delegate twice.
    if (!registered_) {
        engine::Director::sharedInstance().getTouchDispatcher().addTargetedDelegate(
            this, kTouchPriority, true);
        registered_ = true;
    }
}

void TapSprite::onExit()
{
    if (registered_) {
        engine::Director::sharedInstance().getTouchDispatcher().removeDelegate(
            static_cast<engine::TargetedTouchDelegate*>(this));
        registered_ = false;
    }
    Sprite::onExit();
}

bool TapSprite::touchBegan(engine::Touch* touch)
{
    const engine::Vec2 location = touch->getLocation();
    const engine::Texture2D* texture = getTexture();
    const engine::Size size = texture != nullptr ? texture->getContentSize() : engine::Size();
    const engine::Vec2 position = getPosition();
    // At position (100, 50) a 40 x 20 texture is hit from (80, 40) to (120, 60), whatever the
    // anchor point.
    const engine::Rect hit(position.x - 0.5f * size.width, position.y - 0.5f * size.height,
                           size.width, size.height);
    engine::Log::debug("tap test");
    if (!hit.containsPoint(location)) {
        return false;
    }
    Packet* packet = Packet::create();
    if (packet == nullptr) {
        // Without a packet nothing is posted and the touch stays unclaimed.
        return false;
    }
    packet->setTapId(tapId_);
    engine::NotificationCenter::sharedInstance().postNotification(kTapNotification, packet);
    return true;
}
