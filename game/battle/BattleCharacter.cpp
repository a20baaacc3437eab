// The adventurer figure: sheet cutting, poses, re-dressing and the level-up marker.
#include "game/battle/BattleCharacter.h"

#include <new>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "game/battle/UnitRoster.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"

namespace {

constexpr const char* kMainSheet = "unit.png";       // unit kinds 0-19
constexpr const char* kSpecialSheet = "unit_2.png";  // unit kinds 21-25
constexpr std::int32_t kFirstSpecialKind = 21;
constexpr std::int32_t kLastKind = 25;
constexpr std::int32_t kPrincess = 21;

constexpr const char* kMarkerFrames[] = {"lvip_a.png", "lvip_b.png", "lvip_c.png"};
constexpr float kMarkerRiseSeconds = 0.4f;
constexpr float kMarkerHoldSeconds = 0.8f;
// Tags the marker's rise so that a second level-up restarts it instead of running twice.
constexpr int kMarkerRiseTag = 1;

// The figure stands 90 px into its 140 px cell; the body's anchor puts that point on the origin.
constexpr float kBodyAnchorX = 90.0f / static_cast<float>(BattleCharacter::kCellWidth);

// Wraps a whole image file in one frame, as wide and high as its texture. Null when the file does
// not load, which makes init() fail.
engine::SpriteFrame* wholePicture(const char* file)
{
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture == nullptr) {
        return nullptr;
    }
    return engine::SpriteFrame::createWithTexture(
        texture, engine::Rect(0.0f, 0.0f, static_cast<float>(texture->getPixelWidth()),
                              static_cast<float>(texture->getPixelHeight())));
}

}  // namespace

// In battle, kind 23 gives row 23 - 21 = 2 of the special sheet. Kinds that match no range fall
// through to row 0 of the main sheet, so callers get a usable row for any number.
BattleCharacter::SheetRow BattleCharacter::sheetRow(std::int32_t kind, bool battleLook)
{
    if (kind >= 0 && kind < Setting::kEmptyMember) {
        return {kMainSheet, kind};
    }
    // Has to come before the range test below, which also matches kind 21 and would give it the
    // special sheet outside the battle too.
    if (kind == kPrincess && !battleLook) {
        return {kMainSheet, 0};
    }
    if (kind >= kFirstSpecialKind && kind <= kLastKind) {
        return {kSpecialSheet, kind - kFirstSpecialKind};
    }
    // The empty member is always hidden and neither sheet has a row for it; any unit's row
    // keeps the rectangle inside the picture.
    if (kind != Setting::kEmptyMember) {
        engine::Log::warn("battle", "no unit picture for kind %d", kind);
    }
    return {kMainSheet, 0};
}

// Kind 22, frame 2, in battle: row 1, so the rectangle starts at x 2 * 140 = 280, y 1 * 100 = 100
// and is 140 by 100.
engine::Rect BattleCharacter::cellRect(std::int32_t kind, int frame, bool battleLook)
{
    const SheetRow at = sheetRow(kind, battleLook);
    return engine::Rect(static_cast<float>(frame * kCellWidth),
                        static_cast<float>(at.row * kCellHeight), static_cast<float>(kCellWidth),
                        static_cast<float>(kCellHeight));
}

BattleCharacter* BattleCharacter::create(std::int32_t kind, std::int32_t level, Setting& setting)
{
    return engine::createObject<BattleCharacter>(kind, level, setting);
}

bool BattleCharacter::init(std::int32_t kind, std::int32_t level, Setting& setting)
{
    // Set before any pose runs: a pose cuts its frame through battleLook(), which reads the status
    // from setting_. The init() below builds the body and marker that rightStand() then uses.
    setting_ = &setting;
    kind_ = kind;
    level_ = level;
    if (!init()) {
        return false;
    }
    changeCharacter(kind, level);
    rightStand();
    return true;
}

bool BattleCharacter::init()
{
    if (!Node::init()) {
        return false;
    }
    // The body starts out with the entire sheet as its picture; the first pose narrows it to one
    // cell.
    body_ = engine::Sprite::create(kMainSheet);
    if (!body_) {
        return false;
    }
    body_->setAnchorPoint({kBodyAnchorX, 0.5f});
    body_->setPosition(0.0f, 0.0f);
    addChild(body_, 0);

    std::vector<engine::SpriteFrame*> markerFrames;
    for (const char* file : kMarkerFrames) {
        engine::SpriteFrame* picture = wholePicture(file);
        if (picture == nullptr) {
            return false;
        }
        markerFrames.push_back(picture);
    }
    levelUpMarker_ = engine::Sprite::createWithSpriteFrame(markerFrames.front());
    engine::Animation* blink = engine::Animation::create(markerFrames, kFrameDelay);
    if (!levelUpMarker_ || blink == nullptr) {
        return false;
    }
    levelUpMarker_->setPosition(0.0f, 0.0f);
    levelUpMarker_->setVisible(false);
    addChild(levelUpMarker_, 2);
    // The blink runs from creation on, even while the marker is hidden, so levelUp() only has to
    // show and move it. It is not given the rise tag and so survives the stop there.
    levelUpMarker_->runAction(engine::RepeatForever::create(engine::Animate::create(blink)));
    return true;
}

// Only kind, level and the roster's numbers change. The attack timer, power-up, slots and battle
// flags carry over to the new unit.
void BattleCharacter::changeCharacter(std::int32_t kind, std::int32_t level)
{
    magicKind_ = UnitRoster::magicKind(kind);
    ranged_ = UnitRoster::isRanged(kind);
    attackInterval_ = UnitRoster::attackInterval(kind);
    kind_ = kind;
    level_ = level;
    attackPower_ = UnitRoster::attackPower(kind, level);
}

void BattleCharacter::levelUp()
{
    levelUpMarker_->stopActionByTag(kMarkerRiseTag);
    // Place sets the marker back to 24 first, because a rise cut short may have left it anywhere
    // up to 48. Then come 0.4 s of movement and 0.8 s of rest before it hides.
    engine::Action* rise = engine::Sequence::create(
        engine::Show::create(), engine::Place::create({0.0f, 24.0f}),
        engine::MoveTo::create(kMarkerRiseSeconds, {0.0f, 48.0f}),
        engine::DelayTime::create(kMarkerHoldSeconds), engine::Hide::create());
    rise->setTag(kMarkerRiseTag);
    levelUpMarker_->runAction(rise);
}

void BattleCharacter::leftStand()
{
    stand(false);
}

void BattleCharacter::rightStand()
{
    stand(true);
}

void BattleCharacter::frontStand()
{
    turn(false);
    attacking_ = false;
    body_->setDisplayFrame(frame(kFrameFrontStand));
}

void BattleCharacter::rearStand()
{
    turn(false);
    attacking_ = false;
    body_->setDisplayFrame(frame(kFrameRearStand));
}

void BattleCharacter::leftWalk()
{
    facingRight_ = false;
    turn(false);
    loop({kFrameSideWalk, kFrameSideStand});
}

void BattleCharacter::rightWalk()
{
    facingRight_ = true;
    turn(true);
    loop({kFrameSideWalk, kFrameSideStand});
}

void BattleCharacter::frontWalk()
{
    turn(false);
    loop({kFrameFrontStand, kFrameFrontWalk});
}

void BattleCharacter::rearWalk()
{
    turn(false);
    loop({kFrameRearStand, kFrameRearWalk});
}

void BattleCharacter::leftAttack()
{
    attack(false, false);
}

void BattleCharacter::rightAttack()
{
    attack(true, false);
}

void BattleCharacter::leftAttackLoop()
{
    attack(false, true);
}

void BattleCharacter::rightAttackLoop()
{
    attack(true, true);
}

// The power-up flag is read when the pose starts, so a change through setPoweredUp() shows only
// from the next stand or attack.
void BattleCharacter::stand(bool right)
{
    facingRight_ = right;
    turn(right);
    attacking_ = false;
    if (poweredUp_) {
        loop({kFrameSideStand, kFrameGlow});
    } else {
        body_->setDisplayFrame(frame(kFrameSideStand));
    }
}

// One strike lasts three frames of 0.2 s, 0.6 s in all. A single attack then goes back to stand(),
// which clears attacking_; a looping one goes on until another pose stops it.
void BattleCharacter::attack(bool right, bool forever)
{
    facingRight_ = right;
    turn(right);
    attacking_ = true;
    const int settle = poweredUp_ ? kFrameGlow : kFrameSideStand;
    engine::Animation* strike = animation({kFrameAttack, settle, settle});
    body_->setDisplayFrame(frame(kFrameAttack));
    engine::Animate* play = engine::Animate::create(strike);
    if (play == nullptr) {
        return;  // the sheet is missing; its loader has said so
    }
    if (forever) {
        body_->runAction(engine::RepeatForever::create(play));
        return;
    }
    // The stand follows the facing the figure has when the strike ends. The action keeps only
    // the body alive, so the figure is reached through the body's parent.
    body_->runAction(engine::Sequence::create(
        play, engine::CallFunc::create([](engine::Node* body) {
            // Any pose taken during the strike drops this callback along with the body's other
            // actions, so a late stand cannot override a walk that has already begun.
            if (auto* figure = dynamic_cast<BattleCharacter*>(body->getParent())) {
                figure->stand(figure->facingRight_);
            }
        })));
}

// Poses call this before starting their own animation, since it would stop that one as well. The
// marker's blink and rise run on the marker, not on the body, and carry on. When mirrored, its
// scale of -1 under the node's -1 gives 1.
void BattleCharacter::turn(bool mirrored)
{
    body_->stopAllActions();
    const float scale = mirrored ? -1.0f : 1.0f;
    setScaleX(scale);
    levelUpMarker_->setScaleX(scale);
}

// Asked whenever a frame is cut, so a figure already posed keeps its look after the status changes
// until its next pose.
bool BattleCharacter::battleLook() const
{
    const std::int32_t status = setting_->GAME_STATUS();
    return status == kStatusBattle || status == kStatusBattleOver;
}

engine::SpriteFrame* BattleCharacter::frame(int index) const
{
    // Read once and used for both the file and the rectangle, so the two name the same sheet. Kind
    // 21 is the case that depends on it: unit_2.png in battle, unit.png outside.
    const bool look = battleLook();
    return engine::SpriteFrame::create(sheetRow(kind_, look).file, cellRect(kind_, index, look));
}

engine::Animation* BattleCharacter::animation(std::initializer_list<int> frames) const
{
    engine::Animation* result = engine::Animation::create();
    result->setDelayPerUnit(kFrameDelay);
    for (int index : frames) {
        result->addSpriteFrame(frame(index));
    }
    return result;
}

// The list must not be empty, as its first entry is read straight away. Earlier actions are not
// stopped here; the poses do that through turn(). If no animation can be made, the first frame
// stays as a still picture.
void BattleCharacter::loop(std::initializer_list<int> frames)
{
    body_->setDisplayFrame(frame(*frames.begin()));
    if (engine::Animate* play = engine::Animate::create(animation(frames))) {
        body_->runAction(engine::RepeatForever::create(play));
    }
}
