// The cannon ball's picture and power.
#include "game/battle/Bullet.h"

#include <array>

#include "engine/core/TextureCache.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/save/Setting.h"

namespace {

// Indexed by level minus one. Raising kTopLevel without adding a number here still compiles, but
// the new level's entry is zero and its ball has no power.
constexpr std::array<std::int32_t, DefenceUpgrade::kTopLevel> kBallPower = {400, 1000, 1800, 2800,
                                                                            4000};

}  // namespace

Bullet* Bullet::create(Setting& setting)
{
    return engine::createObject<Bullet>(setting);
}

bool Bullet::init(Setting& setting)
{
    // Only the address is kept, so the Setting must outlive the ball.
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create("ball_1.png");
    if (!body_) {
        return false;
    }
    level_ = 1;
    power_ = 0;
    speed_ = kSpeed;
    body_->setAnchorPoint({0.5f, 0.5f});
    addChild(body_, 0);
    setPosition(kLaunchX, kLaunchY);
    setZOrder(kZOrder);
    setVisible(false);
    return true;
}

void Bullet::changeImage(std::int32_t level)
{
    level_ = level;
    std::string file = DefenceUpgrade::levelPicture("ball_%d.png", level);
    // When the picture cannot be loaded the old one stays, though level_ has already changed and
    // the next launch uses the new level's power.
    if (engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(file)) {
        body_->setTexture(picture);
    }
}

void Bullet::changeImageToSavedLevel()
{
    changeImage(setting_->loadBattleToolsLevel(kToolCannon));
}

void Bullet::launchBullet()
{
    power_ = powerForLevel(level_);
}

std::int32_t Bullet::pierceMonster(float hitPoints)
{
    std::int32_t dealt = power_;
    // The hit deals the full power even when the monster has fewer hit points. A ball of 400
    // against 150.5 returns 400 and keeps 249; against 500 it is left with -100, which counts as
    // used up.
    power_ = static_cast<std::int32_t>(static_cast<float>(dealt) - hitPoints);
    return dealt;
}

std::int32_t Bullet::powerForLevel(std::int32_t level)
{
    return kBallPower[DefenceUpgrade::usableLevel(level) - 1];
}
