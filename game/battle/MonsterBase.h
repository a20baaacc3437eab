// One monster or boss of the night: its picture cut from the sheets, its hit-point bar, the
// numbers of its kind and the flags the battle and the defences set on it.
#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Packet;
namespace engine {
class FiniteTimeAction;
}

class Setting;

// Where it stands and when it moves or dies is the battle's business; the monster only takes
// damage, shows it and plays its own death. A child of the stage while it lives.
class MonsterBase : public engine::Node {
public:
    // Attributes of monsters and hits: water beats fire, wind beats water, fire beats wind.
    static constexpr std::int32_t kFire = 0;
    static constexpr std::int32_t kWater = 1;
    static constexpr std::int32_t kWind = 2;
    static constexpr std::int32_t kNeutral = 3;

    static constexpr float kFrameDelay = 0.3f;  // seconds per walk frame
    static constexpr float kHurtSeconds = 0.15f;
    // The battle's collision half-extent in y.
    static constexpr float kHalfHeight = 40.0f;
    static constexpr float kBossHalfHeight = 80.0f;

    // A monster of a wave table value: 0-35 a monster, 100-109 a boss. Its hit points and
    // speed are left at 0 for the battle to set. Null when its pictures cannot be loaded.
    static MonsterBase* create(std::int32_t kind, Setting& setting);
    // A monster of `kind`, standing, its gauges over it; what create() makes.
    bool init(std::int32_t kind, Setting& setting);
    bool init() override;

    // The damage factor of a hit of attribute `hit` on a monster of attribute `monster`; hits
    // of any other attribute (plain, weakening, ice magic) count as neutral.
    static float attributeFactor(std::int32_t monster, std::int32_t hit);
    // Has the monster sheet and the saved game level's boss sheet decoded ahead, off the main
    // thread, so that a night's first monster (each sheet is some 20 ms of decoding) stalls no
    // frame. Asked for when the inn opens for the evening, or when a save resumes in a night.
    static void preloadSheets(const Setting& setting);

    // Pictures; each stops the body's picture first and faces the monster to the front.
    void frontStand();
    void frontWalk();
    void damageImage();

    // A melee strike or a defence: the damage lands at once.
    void hitAttack(std::int32_t attribute, std::int32_t power);
    // A projectile: the damage lands `delay` seconds later, with the magic kind's sound.
    void hitMagic(float delay, std::int32_t magicKind, std::int32_t power);
    // Takes the packet's damage.
    void magicDamage(Packet* packet);
    // Bar x scale = hit points / max hit points.
    void setHpGauge();
    // The hurt picture, then the monster leaves the stage; a magic hit still on its way is lost.
    void deathMonster();
    void deathAction();

    std::int32_t getKind() const { return kind_; }
    bool isBoss() const { return boss_; }
    float halfHeight() const { return boss_ ? kBossHalfHeight : kHalfHeight; }
    // The texture rectangle of frame 0-2 (stand / second walk frame / hurt) in its sheet.
    engine::Rect frameRect(int frame) const;
    // "enemy.png", or the boss sheet of the saved game level.
    const char* sheetFile() const;
    engine::Sprite* getBody() const { return body_.get(); }
    engine::Sprite* getHpGauge() const { return hpGauge_.get(); }

    bool isTrapImmune() const { return trapImmune_; }
    std::int32_t getAttribute() const { return attribute_; }
    // Marked by a weakening strike, once.
    bool isWeakened() const { return weakened_; }
    void setWeakened(bool weakened) { weakened_ = weakened; }
    // Already hit by the summon or the torii this time round.
    bool isSummonStruck() const { return summonStruck_; }
    void setSummonStruck(bool struck) { summonStruck_ = struck; }
    bool isToriiStruck() const { return toriiStruck_; }
    void setToriiStruck(bool struck) { toriiStruck_ = struck; }
    // The running number stamped at spawn.
    std::int32_t getSerial() const { return serial_; }
    void setSerial(std::int32_t serial) { serial_ = serial; }
    float getHitPoints() const { return hitPoints_; }
    void setHitPoints(float hitPoints) { hitPoints_ = hitPoints; }
    float getMaxHitPoints() const { return maxHitPoints_; }
    void setMaxHitPoints(float hitPoints) { maxHitPoints_ = hitPoints; }
    // Inn units per frame once the outer door is down.
    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    // Held by the trap for trapHold more frames.
    bool isTrapped() const { return trapped_; }
    void setTrapped(bool trapped) { trapped_ = trapped; }
    std::int32_t getTrapHold() const { return trapHold_; }
    void setTrapHold(std::int32_t frames) { trapHold_ = frames; }

private:
    // Hit points less the damage, never below 0, and the bar follows.
    void takeDamage(float damage);
    // The hurt picture, the pause, and the walk again.
    engine::FiniteTimeAction* flinch();
    void showFrame(int frame);

    std::int32_t kind_ = 0;
    std::int32_t sheetIndex_ = 0;
    std::int32_t cellWidth_ = 0;
    std::int32_t cellHeight_ = 0;
    std::int32_t sheetX_ = 0;
    std::int32_t sheetY_ = 0;
    engine::RefPtr<engine::Sprite> body_;
    engine::RefPtr<engine::Sprite> hpGauge_;
    engine::RefPtr<engine::Sprite> hpGaugeFrame_;
    bool boss_ = false;
    bool trapImmune_ = false;
    bool weakened_ = false;
    bool summonStruck_ = false;
    bool toriiStruck_ = false;
    std::int32_t serial_ = 0;
    float hitPoints_ = 0.0f;
    float maxHitPoints_ = 0.0f;
    float speed_ = 0.0f;
    std::int32_t attribute_ = 0;
    bool trapped_ = false;
    std::int32_t trapHold_ = 0;
    Setting* setting_ = nullptr;
};
