// The summoned creature's draw, pictures and cry.
#include "game/battle/Summon.h"

#include <array>
#include <cassert>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

constexpr std::array<std::int32_t, DefenceUpgrade::kTopLevel> kSummonPower = {100, 200, 400, 800,
                                                                              1600};

// Creatures 1-4 in the order the draw tests them.
struct Creature {
    float drawBelow;  // the draw picks the first creature whose bound it is under
    std::int32_t attribute;
    std::int32_t powerFactor;
    void (SoundManager::*cry)();
};
constexpr std::array<Creature, Summon::kCreatureCount> kCreatures = {{
    {0.25f, 2, 1, &SoundManager::soundSummon1},
    {0.5f, 1, 1, &SoundManager::soundSummon2},
    {0.75f, 0, 1, &SoundManager::soundSummon3},
    {1.0f, 3, 2, &SoundManager::soundSummon4},
}};

// Tags the pending cry, so a new summoning drops the cry of the last one.
constexpr int kCryTag = 1;

}  // namespace

Summon* Summon::create(Setting& setting)
{
    return engine::createObject<Summon>(setting);
}

bool Summon::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init()) {
        return false;
    }
    body_ = engine::Sprite::create("mon_01.png");
    if (!body_) {
        return false;
    }
    body_->setAnchorPoint({0.5f, 0.5f});
    addChild(body_, 0);
    changeImage(1);
    attribute_ = kCreatures[0].attribute;
    power_ = 0;
    speed_ = kSpeed;
    setPosition(kLaunchX, kLaunchY);
    setZOrder(kZOrder);
    setVisible(false);
    return true;
}

void Summon::changeImage(std::int32_t creature)
{
    assert(creature >= 1 && creature <= kCreatureCount && "summon creature outside 1-4");
    creature_ = creature;
    char first[32];
    char second[32];
    std::snprintf(first, sizeof first, "mon_0%d.png", static_cast<int>(creature));
    std::snprintf(second, sizeof second, "mon_0%db.png", static_cast<int>(creature));
    const engine::Rect frame(0.0f, 0.0f, kFrameWidth, kFrameHeight);

    body_->stopAllActions();
    engine::Animation* pictures = engine::Animation::create();
    pictures->setDelayPerUnit(kFrameDelay);
    pictures->addSpriteFrame(engine::SpriteFrame::create(first, frame));
    pictures->addSpriteFrame(engine::SpriteFrame::create(second, frame));
    engine::Animate* play = engine::Animate::create(pictures);
    if (play == nullptr) {
        return;  // neither picture could be loaded; the texture cache has said so
    }
    // The animation shows its first picture only after its first step; the new creature comes
    // at once.
    body_->setDisplayFrame(pictures->getFrames().front());
    body_->runAction(engine::RepeatForever::create(play));
}

void Summon::launchSummon()
{
    std::int32_t level = setting_->loadBattleToolsLevel(kToolSummon);
    const float draw = engine::Random::nextFloat();
    std::size_t pick = 0;
    while (pick + 1 < kCreatures.size() && draw >= kCreatures[pick].drawBelow) {
        ++pick;
    }
    const Creature& creature = kCreatures[pick];
    attribute_ = creature.attribute;
    power_ = powerForLevel(level) * creature.powerFactor;
    changeImage(static_cast<std::int32_t>(pick) + 1);

    stopActionByTag(kCryTag);
    auto cry = creature.cry;
    engine::Action* call = engine::Sequence::create(
        engine::DelayTime::create(kCallDelay),
        engine::CallFunc::create([cry]() { (SoundManager::sharedInstance()->*cry)(); }));
    call->setTag(kCryTag);
    runAction(call);
}

std::int32_t Summon::powerForLevel(std::int32_t level)
{
    return kSummonPower[DefenceUpgrade::usableLevel(level) - 1];
}
