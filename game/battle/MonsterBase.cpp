// The monster: cutting its frames from the sheets, its pictures, damage by attribute and death.
#include "game/battle/MonsterBase.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "game/battle/MonsterRoster.h"
#include "game/battle/Packet.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"

namespace {

// Cuts a monster's or boss's frames out of a shared sheet, scales each hit by attribute and plays
// the hurt and death sequences. Creation fixes the sheet cell first, because frames are later cut
// from those numbers. Strikes and delayed magic both end in takeDamage(), which lowers the hit
// points and redraws the bar. Reaching 0 starts nothing here: the caller has to check the hit
// points and call deathMonster(). Hit and death sequences run on the node itself while the walk
// loop runs on the body sprite, so changing the picture never cancels a pending hit.
constexpr const char* kMonsterSheet = "enemy.png";
// By game level: normal, hard, and chaos for any other value.
constexpr std::array<const char*, 3> kBossSheets = {"enemy_boss.png", "enemy_boss2.png",
                                                    "enemy_boss3.png"};
constexpr std::int32_t kMonsterCell = 100;
constexpr std::int32_t kBossCell = 200;
// Twelve kinds stand one above the other in a column of four cells.
constexpr std::int32_t kKindsPerColumn = 12;
// Frames 0-2 fill three of the four cells, but the next column still begins four cells further
// right.
constexpr std::int32_t kCellsPerColumn = 4;

constexpr int kStandFrame = 0;
constexpr int kSecondWalkFrame = 1;
constexpr int kHurtFrame = 2;

// The left end is the fixed point, so scaling the bar in x shrinks it towards the left.
constexpr engine::Vec2 kGaugeAnchor(0.0f, 1.0f);
constexpr engine::Vec2 kGaugePosition(-40.0f, 40.0f);
constexpr engine::Vec2 kBossGaugePosition(-40.0f, 80.0f);
constexpr int kBodyZ = 0;
constexpr int kGaugeFrameZ = 1;
constexpr int kGaugeZ = 2;

// Rows: the monster's attribute; columns: the hit's fire, water, wind.
constexpr float kAttributeFactors[3][3] = {
    {1.0f, 1.5f, 0.5f},  // fire: water hurts it, wind hardly
    {0.5f, 1.0f, 1.5f},  // water: wind hurts it, fire hardly
    {1.5f, 0.5f, 1.0f},  // wind: fire hurts it, water hardly
};

// Guards the factor table: the three elements double as its indices, so they must stay 0, 1 and 2.
bool isElement(std::int32_t attribute)
{
    return attribute >= MonsterBase::kFire && attribute <= MonsterBase::kWind;
}

// The magic kinds beyond the three elements.
constexpr std::int32_t kMagicWeakening = 4;
constexpr std::int32_t kMagicIce = 5;

void playMagicSound(std::int32_t magicKind)
{
    SoundManager* sound = SoundManager::sharedInstance();
    switch (magicKind) {
        case MonsterBase::kFire:
            sound->soundMagicFire();
            break;
        case MonsterBase::kWater:
            sound->soundMagicWater();
            break;
        case MonsterBase::kWind:
            sound->soundMagicWind();
            break;
        case kMagicWeakening:
            sound->soundMagicDown();
            break;
        case kMagicIce:
            sound->soundMagicIce();
            break;
        default:
            sound->soundMagicOther();
            break;
    }
}

// The boss sheet of the saved game level.
const char* bossSheet(const Setting& setting)
{
    // Level 1 gives the second sheet; a negative level or one of 3 and above falls back to the
    // last.
    const std::int32_t level = setting.gameLevel();
    return level >= 0 && level < static_cast<std::int32_t>(kBossSheets.size())
               ? kBossSheets[static_cast<std::size_t>(level)]
               : kBossSheets.back();
}

}  // namespace

MonsterBase* MonsterBase::create(std::int32_t kind, Setting& setting)
{
    return engine::createObject<MonsterBase>(kind, setting);
}

bool MonsterBase::init(std::int32_t kind, Setting& setting)
{
    // Only the pointer is kept, and a boss reads the game level through it at each picture change,
    // so the setting must outlive the monster.
    setting_ = &setting;
    kind_ = kind;
    // Makes the gauges that are positioned further down, so it has to come before them.
    if (!init()) {
        return false;
    }
    // sheetFile() and frameRect() depend on the values set from here on, so they must be ready
    // before the body is created.
    boss_ = kind >= MonsterRoster::kFirstBoss;
    sheetIndex_ = boss_ ? kind - MonsterRoster::kFirstBoss : kind;
    const std::int32_t cell = boss_ ? kBossCell : kMonsterCell;
    cellWidth_ = cell;
    cellHeight_ = cell;
    // Kind 14 is column 1, row 2: x = 1 * 4 * 100 = 400 and y = 200. Boss 103 has index 3 and
    // cells of 200: x = 0, y = 600.
    sheetX_ = (sheetIndex_ / kKindsPerColumn) * kCellsPerColumn * cell;
    sheetY_ = (sheetIndex_ % kKindsPerColumn) * cell;
    body_ = engine::Sprite::create(sheetFile(), frameRect(kStandFrame));
    if (!body_) {
        return false;
    }
    body_->setAnchorPoint({0.5f, 0.5f});
    body_->setPosition(0.0f, 0.0f);
    addChild(body_, kBodyZ);
    const engine::Vec2 gaugeAt = boss_ ? kBossGaugePosition : kGaugePosition;
    hpGauge_->setPosition(gaugeAt);
    hpGaugeFrame_->setPosition(gaugeAt);
    // A kind without a roster entry says so once here and fights as a fire monster.
    attribute_ = MonsterRoster::attribute(kind);
    // The entry is checked first so that a missing kind skips the second lookup and its log line.
    trapImmune_ = MonsterRoster::hasEntry(kind) && MonsterRoster::isTrapImmune(kind);
    frontStand();
    return true;
}

// Builds the gauges and clears the battle flags, but makes no body; the picture methods need the
// body that init(kind, setting) adds.
bool MonsterBase::init()
{
    if (!Node::init()) {
        return false;
    }
    hpGauge_ = engine::Sprite::create("gauge_1.png");
    hpGaugeFrame_ = engine::Sprite::create("gauge_2.png");
    if (!hpGauge_ || !hpGaugeFrame_) {
        return false;
    }
    hpGauge_->setAnchorPoint(kGaugeAnchor);
    hpGaugeFrame_->setAnchorPoint(kGaugeAnchor);
    addChild(hpGauge_, kGaugeZ);
    addChild(hpGaugeFrame_, kGaugeFrameZ);
    weakened_ = false;
    summonStruck_ = false;
    toriiStruck_ = false;
    trapped_ = false;
    trapHold_ = 0;
    return true;
}

float MonsterBase::attributeFactor(std::int32_t monster, std::int32_t hit)
{
    if (!isElement(monster) || !isElement(hit)) {
        return 1.0f;
    }
    // Water (1) on a fire monster (0) reads row 0, column 1, which is 1.5, so a power of 40 does
    // 60 damage.
    return kAttributeFactors[monster][hit];
}

const char* MonsterBase::sheetFile() const
{
    return boss_ ? bossSheet(*setting_) : kMonsterSheet;
}

void MonsterBase::preloadSheets(const Setting& setting)
{
    engine::TextureCache& cache = engine::TextureCache::sharedInstance();
    cache.prefetch(kMonsterSheet);
    cache.prefetch(bossSheet(setting));
}

engine::Rect MonsterBase::frameRect(int frame) const
{
    // The hurt frame of kind 14 starts at x = 400 + 2 * 100 = 600.
    return engine::Rect(static_cast<float>(sheetX_ + frame * cellWidth_),
                        static_cast<float>(sheetY_), static_cast<float>(cellWidth_),
                        static_cast<float>(cellHeight_));
}

void MonsterBase::showFrame(int frame)
{
    // A walk loop left running would soon replace the new picture. Only the body's actions stop;
    // the hit sequences on the node go on.
    body_->stopAllActions();
    setScaleX(1.0f);
    // If the frame cannot be made, the previous picture stays.
    if (engine::SpriteFrame* picture = engine::SpriteFrame::create(sheetFile(), frameRect(frame))) {
        body_->setDisplayFrame(picture);
    }
}

void MonsterBase::frontStand()
{
    showFrame(kStandFrame);
}

void MonsterBase::frontWalk()
{
    // Shows the standing frame at once and ends any earlier loop, so repeated calls never stack
    // two walks on the body.
    showFrame(kStandFrame);
    engine::Animation* walk = engine::Animation::create();
    walk->setDelayPerUnit(kFrameDelay);
    for (int frame : {kStandFrame, kSecondWalkFrame}) {
        walk->addSpriteFrame(engine::SpriteFrame::create(sheetFile(), frameRect(frame)));
    }
    if (engine::Animate* play = engine::Animate::create(walk)) {
        body_->runAction(engine::RepeatForever::create(play));
    }
}

void MonsterBase::damageImage()
{
    showFrame(kHurtFrame);
}

// The hit point setters do not touch the bar, so whoever sets them must call this afterwards. With
// 30 of 50 points the scale is 0.6.
void MonsterBase::setHpGauge()
{
    // Before the battle gives it hit points the bar stands empty.
    hpGauge_->setScaleX(maxHitPoints_ > 0.0f ? hitPoints_ / maxHitPoints_ : 0.0f);
}

void MonsterBase::takeDamage(float damage)
{
    // A monster never heals, whatever a hit's power.
    hitPoints_ = std::max(0.0f, hitPoints_ - std::max(0.0f, damage));
    setHpGauge();
}

// Only builds the sequence; the caller must run it on this monster.
engine::FiniteTimeAction* MonsterBase::flinch()
{
    return engine::Sequence::create(engine::CallFunc::create([this] { damageImage(); }),
                                    engine::DelayTime::create(kHurtSeconds),
                                    engine::CallFunc::create([this] { frontWalk(); }));
}

void MonsterBase::hitAttack(std::int32_t attribute, std::int32_t power)
{
    engine::Log::debug("attackAttribute %d", attribute);
    engine::Log::debug("attackPoint %d", power);
    const float damage =
        static_cast<float>(std::max(0, power)) * attributeFactor(attribute_, attribute);
    takeDamage(damage);
    runAction(flinch());
}

void MonsterBase::hitMagic(float delay, std::int32_t magicKind, std::int32_t power)
{
    Packet* packet = Packet::create();
    if (packet == nullptr) {
        engine::Log::warn("battle", "a magic hit on monster %d was lost", serial_);
        return;
    }
    // The factor is applied when the magic is sent, not when it lands. Wind magic of power 100 on
    // a fire monster carries 50. A negative power is cut to 0 later, in takeDamage().
    packet->setValue(static_cast<float>(power) * attributeFactor(attribute_, magicKind));
    // The sequence holds the packet until the hit lands or the monster dies and drops it.
    engine::RefPtr<Packet> carried(packet);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::CallFunc::create([magicKind] { playMagicSound(magicKind); }),
        engine::CallFunc::create([this] { damageImage(); }),
        engine::CallFunc::create([this, carried] { magicDamage(carried.get()); }),
        engine::DelayTime::create(kHurtSeconds),
        engine::CallFunc::create([this] { frontWalk(); })));
}

void MonsterBase::magicDamage(Packet* packet)
{
    takeDamage(packet->getValue());
}

// Actions already running continue through the pause, so magic due within those 0.15 seconds still
// lands; deathAction() stops the rest.
void MonsterBase::deathMonster()
{
    runAction(engine::Sequence::create(engine::CallFunc::create([this] { damageImage(); }),
                                       engine::DelayTime::create(kHurtSeconds),
                                       engine::CallFunc::create([this] { deathAction(); })));
}

void MonsterBase::deathAction()
{
    stopAllActions();
    // Must stay last: leaving the parent may free the monster, so no member may be used after it.
    removeFromParentAndCleanup(true);
}
