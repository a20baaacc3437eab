// The cannon's picture by level and its shot.
#include "game/battle/Cannon.h"

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/save/Setting.h"

namespace {

// Eight points below kY; the two must be changed together to keep the recoil's length.
constexpr float kRecoilY = 32.0f;
constexpr float kRecoilTime = 0.1f;  // seconds each way
constexpr float kStandTime = 1.2f;

}  // namespace

Cannon* Cannon::create(Setting& setting)
{
    return engine::createObject<Cannon>(setting);
}

bool Cannon::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create("taiho_1.png");
    if (!body_) {
        return false;
    }
    level_ = 1;
    body_->setAnchorPoint({0.5f, 0.5f});
    addChild(body_, 0);
    setPosition(kX, kY);
    setZOrder(kZOrder);
    setVisible(false);
    return true;
}

void Cannon::changeImage(std::int32_t level)
{
    // The level is stored as given, even outside 1-5; only the picture's number is brought into
    // range.
    level_ = level;
    std::string file = DefenceUpgrade::levelPicture("taiho_%d.png", level);
    if (engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(file)) {
        body_->setTexture(picture);
    }
}

void Cannon::changeImageToSavedLevel()
{
    changeImage(setting_->loadBattleToolsLevel(kToolCannon));
}

void Cannon::launchShot()
{
    // Without this, an earlier shot's closing Hide would cut the new one short: fired 1 s after
    // the first, it would vanish 0.4 s in, since a whole shot lasts 0.1 + 0.1 + 1.2 = 1.4 s.
    stopAllActions();
    const engine::Vec2 door(kX, kY);
    runAction(
        engine::Sequence::create(engine::Place::create(door), engine::Show::create(),
                                 engine::MoveTo::create(kRecoilTime, engine::Vec2(kX, kRecoilY)),
                                 engine::MoveTo::create(kRecoilTime, door),
                                 engine::DelayTime::create(kStandTime), engine::Hide::create()));
}
