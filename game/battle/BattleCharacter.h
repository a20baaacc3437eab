// The on-screen figure of one adventurer: its picture cut from the unit sheets, its poses, its
// combat numbers from the unit roster and the level-up marker.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/base/Geometry.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Setting;

// The figure's body and marker are children of this node; facing right mirrors the whole node
// (x scale -1) and mirrors the marker back, so its text stays readable.
class BattleCharacter : public engine::Node {
public:
    // One cell of a unit sheet per frame.
    static constexpr int kCellWidth = 140;
    static constexpr int kCellHeight = 100;
    static constexpr float kFrameDelay = 0.2f;             // seconds per animation frame
    static constexpr std::int32_t kPowerUpDuration = 600;  // frames

    // Frames along a unit's row. The pictures face left.
    static constexpr int kFrameSideWalk = 0;  // with kFrameSideStand the side walk
    static constexpr int kFrameSideStand = 1;
    static constexpr int kFrameAttack = 2;
    static constexpr int kFrameFrontStand = 3;
    static constexpr int kFrameFrontWalk = 4;
    static constexpr int kFrameRearStand = 5;
    static constexpr int kFrameRearWalk = 6;
    static constexpr int kFrameGlow = 8;  // the powered-up side stand

    // The sheet and row that hold a unit kind's pictures. `battleLook` is false outside the
    // battle, where unit kind 21 dresses as unit kind 0.
    struct SheetRow {
        const char* file;
        int row;
    };
    static SheetRow sheetRow(std::int32_t kind, bool battleLook);
    // The texture rectangle of one frame of a unit kind, in sheet pixels.
    static engine::Rect cellRect(std::int32_t kind, int frame, bool battleLook);

    // A figure of that kind and level facing right; null when a picture cannot be loaded.
    static BattleCharacter* create(std::int32_t kind, std::int32_t level, Setting& setting);
    // A figure of `kind` at `level`, standing facing right; what create() makes.
    bool init(std::int32_t kind, std::int32_t level, Setting& setting);
    bool init() override;

    // Re-dresses the figure as another unit: every per-kind number is set afresh from the
    // roster. The picture follows at the next pose, which every caller runs right after.
    void changeCharacter(std::int32_t kind, std::int32_t level);
    // The marker rises over the figure for 1.2 s.
    void levelUp();

    // Poses. Each stops the body's running picture and sets the facing first; the side poses
    // record the facing, the front and rear poses show the picture unmirrored and keep the
    // recorded facing for the next side pose.
    void leftStand();
    void rightStand();
    void frontStand();
    void rearStand();
    void leftWalk();
    void rightWalk();
    void frontWalk();
    void rearWalk();
    // Frame 2, then the stand frame twice, then the side stand.
    void leftAttack();
    void rightAttack();
    // Frame 2 and the stand frame twice, for ever (the support at its spot).
    void leftAttackLoop();
    void rightAttackLoop();

    engine::Sprite* getBody() const { return body_.get(); }
    engine::Sprite* getLevelUpMarker() const { return levelUpMarker_.get(); }

    std::int32_t getKind() const { return kind_; }
    std::int32_t getLevel() const { return level_; }
    std::int32_t getAttackPower() const { return attackPower_; }
    std::int32_t getMagicKind() const { return magicKind_; }
    bool isRanged() const { return ranged_; }
    std::int32_t getAttackInterval() const { return attackInterval_; }
    bool isFacingRight() const { return facingRight_; }
    // An attack picture is playing.
    bool isAttacking() const { return attacking_; }

    // Battle state, kept here for the battle code.
    // Standing at its battle spot, able to strike.
    bool isInBattle() const { return inBattle_; }
    void setInBattle(bool inBattle) { inBattle_ = inBattle; }
    // Reached its battle spot at least once this night.
    bool hasFought() const { return hasFought_; }
    void setHasFought(bool fought) { hasFought_ = fought; }
    // The party slot of its room's party; the room index of the spot of a placed fighter.
    std::int32_t getPartySlot() const { return partySlot_; }
    void setPartySlot(std::int32_t slot) { partySlot_ = slot; }
    std::int32_t getMemberSlot() const { return memberSlot_; }
    void setMemberSlot(std::int32_t slot) { memberSlot_ = slot; }
    // Frames since the last strike.
    std::int32_t getAttackTimer() const { return attackTimer_; }
    void setAttackTimer(std::int32_t frames) { attackTimer_ = frames; }
    // While set, the side stand glows and attacks end on the glow frame.
    bool isPoweredUp() const { return poweredUp_; }
    void setPoweredUp(bool poweredUp) { poweredUp_ = poweredUp; }
    // Gold asked for the power-up; 1 until the first request.
    std::int32_t getPowerUpCost() const { return powerUpCost_; }
    void setPowerUpCost(std::int32_t gold) { powerUpCost_ = gold; }
    // Frames of power-up left.
    std::int32_t getPowerUpTimer() const { return powerUpTimer_; }
    void setPowerUpTimer(std::int32_t frames) { powerUpTimer_ = frames; }

private:
    void stand(bool right);
    void attack(bool right, bool forever);
    // Stops the body's picture and applies the facing scale.
    void turn(bool mirrored);
    bool battleLook() const;
    engine::SpriteFrame* frame(int index) const;
    engine::Animation* animation(std::initializer_list<int> frames) const;
    // Shows the first of the frames at once and loops them.
    void loop(std::initializer_list<int> frames);

    std::int32_t kind_ = 0;
    engine::RefPtr<engine::Sprite> body_;
    engine::RefPtr<engine::Sprite> levelUpMarker_;
    bool inBattle_ = false;
    bool hasFought_ = false;
    bool facingRight_ = false;
    std::int32_t partySlot_ = 0;
    std::int32_t memberSlot_ = 0;
    std::int32_t level_ = 0;
    std::int32_t attackPower_ = 0;
    std::int32_t magicKind_ = 0;
    bool ranged_ = false;
    std::int32_t attackTimer_ = 0;
    std::int32_t attackInterval_ = 0;
    bool attacking_ = false;
    bool poweredUp_ = false;
    std::int32_t powerUpCost_ = 1;
    std::int32_t powerUpTimer_ = 0;
    Setting* setting_ = nullptr;
};
