// The torii's rest and striking pictures.
#include "game/battle/Torii.h"

#include <array>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/save/Setting.h"

namespace {

// Keeps one sprite that either rests or loops between the thorns and the rest picture, and gives
// the strike damage for a door level. launchAnime() starts the loop, which has no end of its own,
// so the caller must call defaultImage() to stop it.
constexpr const char* kRestPicture = "toge.png";
// One entry per level; if the top level is raised without adding a number here, the new entry is
// 0.
constexpr std::array<std::int32_t, DefenceUpgrade::kTopLevel> kStrikePower = {50, 100, 200, 400,
                                                                              800};

}  // namespace

Torii* Torii::create(Setting& setting)
{
    return engine::createObject<Torii>(setting);
}

bool Torii::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create(kRestPicture);
    if (!body_) {
        return false;
    }
    body_->setAnchorPoint({0.5f, 0.5f});
    addChild(body_, 0);
    setPosition(kX, kY);
    setZOrder(kZOrder);
    return true;
}

void Torii::defaultImage()
{
    // The loop must stop first, or its next step would cover the rest picture again.
    body_->stopAllActions();
    if (engine::Texture2D* rest = engine::TextureCache::sharedInstance().addImage(kRestPicture)) {
        body_->setTexture(rest);
    }
}

void Torii::launchAnime()
{
    // The saved level is read at each launch, so an upgraded door shows its new thorns the next
    // time.
    std::string striking =
        DefenceUpgrade::levelPicture("toge_%d.png", setting_->loadBattleToolsLevel(kToolDoor));
    const engine::Rect frame(0.0f, 0.0f, kFrameWidth, kFrameHeight);

    body_->stopAllActions();
    engine::Animation* pictures = engine::Animation::create();
    pictures->setDelayPerUnit(kFrameDelay);
    // The thorns go in first because the front frame is the one shown immediately below.
    pictures->addSpriteFrame(engine::SpriteFrame::create(striking, frame));
    pictures->addSpriteFrame(engine::SpriteFrame::create(kRestPicture, frame));
    engine::Animate* play = engine::Animate::create(pictures);
    if (play == nullptr) {
        return;  // neither picture could be loaded; the texture cache has said so
    }
    // The animation shows its first picture only after its first step; the thorns come at once.
    body_->setDisplayFrame(pictures->getFrames().front());
    body_->runAction(engine::RepeatForever::create(play));
}

std::int32_t Torii::strikePower(std::int32_t doorLevel)
{
    // Levels count from 1 and the table from 0: usable level 3 reads index 2, which is 200.
    return kStrikePower[DefenceUpgrade::usableLevel(doorLevel) - 1];
}
