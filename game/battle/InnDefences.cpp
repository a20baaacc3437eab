// The defences' charging, their buttons in the battle, their flight and their hits.
#include "game/battle/InnDefences.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/MagicBase.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/inn/RoomGeometry.h"
#include "game/inn/RoomTutorial.h"
#include "game/inn/Wife.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/Fingertip.h"
#include "game/ui/Stage.h"

namespace {

// Until the guided night reaches this step nothing charges.
constexpr int kTutorialChargeStep = 9;

// Charge time = base - per item x the count of the item that shortens it.
struct Charging {
    std::int32_t base;
    int item;  // -1: no item shortens it
};
// Looked up with a ToolKind as the index, so the rows must stay in that enum's order; a swapped
// pair would give two defences each other's times.
constexpr std::array<Charging, kToolKindCount> kCharging = {{
    {5400, -1},  // torii
    {5400, 4},   // cannon
    {7200, 9},   // summon
    {2400, 7},   // magician
    {1800, 6},   // warrior
    {3660, 5},   // trap
}};
constexpr std::int32_t kChargePerItem = 300;
// The guided night lets the warrior come sooner, whatever is held.
constexpr std::int32_t kTutorialWarriorCharge = 1200;

// The order the charging step walks the defences in.
constexpr ToolKind kChargeOrder[] = {kToolDoor, kToolCannon,   kToolSummon,
                                     kToolTrap, kToolMagician, kToolSoldier};

// Multiplied over a button's picture while it charges; white restores the picture's own colours
// once the defence is ready.
constexpr engine::Color3B kChargingTint{159, 159, 159};

// Serves both as the row of the projectile sheet and as the kind handed to the monster's hit, so
// the picture and the damage stay in step.
constexpr std::int32_t kPlainMagic = 3;

constexpr float kUpperRowRise = 80.0f;

constexpr float kCannonDoorSeconds = 1.4f;
constexpr float kWifeDoorSeconds = 1.2f;
constexpr float kWifeStandSeconds = 1.2f;
constexpr engine::Vec2 kWifePlace(320.0f, 40.0f);
// Tags the main door's return, so a second use replaces the first.
constexpr int kDoorReturnTag = 51;

// Slots run round the room: 0 is front and low, 1 front and high, 2 back and high, 3 back and low.
// Height and column are therefore separate questions; the column is decided by member >= 2.
bool isUpperRow(int member)
{
    return member == 1 || member == 2;
}

// Whether the monster's extent covers the line, edges excluded.
bool covers(const MonsterBase& monster, float line)
{
    // A monster centred at 800 with a half height of 40 covers 761 and 839 but not 760 or 840.
    const float y = monster.getPositionY();
    const float h = monster.halfHeight();
    return y - h < line && line < y + h;
}

// The markers' visibility is the only record of whether the player is choosing a place for the
// trap, so tapTrap asks this instead of keeping a flag.
template <class Items>
bool anyShown(const Items& items)
{
    return std::any_of(items.begin(), items.end(),
                       [](const auto& item) { return item->isVisible(); });
}

template <class Items>
void hideAll(const Items& items)
{
    for (const auto& item : items) {
        item->setVisible(false);
    }
}

}  // namespace

std::int32_t InnDefences::chargeTime(ToolKind kind, const Setting& setting)
{
    // The tutorial value goes out before the table is read, so held items cannot shorten the
    // guided night's warrior charge any further.
    if (kind == kToolSoldier && setting.isTutorial()) {
        return kTutorialWarriorCharge;
    }
    const Charging& charging = kCharging[kind];
    // A count the save holds from elsewhere (below 0, or so many that the time would pass 0 or
    // the product overflow) counts as none or as the most that matter.
    const std::int32_t held = charging.item < 0 ? 0
                                                : std::clamp(setting.loadItemCount(charging.item),
                                                             0, charging.base / kChargePerItem);
    // Three of item 4 bring the cannon from 5400 to 4500. The cap is base / 300 rounded down: 18
    // of them bring the cannon to 0, while the trap stops at 12 and keeps 3660 - 3600 = 60.
    return charging.base - kChargePerItem * held;
}

// Everything the save decides (charge times, torii power, trap hold, fighters' levels) is read
// here once and kept for the battle, so a change in the save shows only after the next call.
// Effects left from an earlier battle are cleared here too.
void InnDefences::startDefences()
{
    toriiActive_ = false;
    toriiTimer_ = 0;
    screen_.torii->defaultImage();
    // Kept as a number because defenceHits needs it for each monster that crosses the line.
    toriiPower_ = Torii::strikePower(setting_.loadBattleToolsLevel(kToolDoor));
    counters_.fill(0);
    bulletFlying_ = false;
    screen_.bullet->setVisible(false);
    screen_.bullet->changeImageToSavedLevel();
    screen_.cannon->changeImageToSavedLevel();
    summonFlying_ = false;
    screen_.summon->setVisible(false);
    trapSet_ = false;
    screen_.trap->setVisible(false);
    screen_.trap->changeImageToSavedLevel();
    for (int tool = 0; tool < kToolKindCount; ++tool) {
        chargeTimes_[tool] = chargeTime(static_cast<ToolKind>(tool), setting_);
    }
    trapHoldTime_ = screen_.trap->holdFrames();
    // Both counts must be zero before checkAssistEmptyCount, which subtracts them from the free
    // spots; counts left from an earlier battle would make the inn look fuller than it is.
    placedMagicians_ = 0;
    placedWarriors_ = 0;
    checkAssistEmptyCount();
    // The placed fighters come from the two pools, dressed for tonight's tool levels.
    const std::int32_t magicianLevel = setting_.loadBattleToolsLevel(kToolMagician);
    const std::int32_t warriorLevel = setting_.loadBattleToolsLevel(kToolSoldier);
    for (const auto& magician : screen_.fighterPoolA) {
        magician->setVisible(false);
        magician->changeCharacter(unitkind::kMagician, magicianLevel);
    }
    for (const auto& warrior : screen_.fighterPoolB) {
        warrior->setVisible(false);
        warrior->changeCharacter(unitkind::kWarrior, warriorLevel);
    }
    magicianPlacing_ = false;
    warriorPlacing_ = false;
}

// The flags drop along with the pictures, because upkeep and defenceHits go by the flags and not
// by visibility. Charge counters and the placed fighters are left as they are; startDefences
// resets them.
void InnDefences::endDefences()
{
    bulletFlying_ = false;
    screen_.bullet->stopAllActions();
    screen_.bullet->setVisible(false);
    summonFlying_ = false;
    screen_.summon->stopAllActions();
    screen_.summon->setVisible(false);
    trapSet_ = false;
    screen_.trap->stopAllActions();
    screen_.trap->setVisible(false);
    hideAll(screen_.trapPositions);
    hideAssistPosition();
}

// Advances the counters first and then redraws all six buttons from them, so the picture shown
// matches what isReady will answer to a tap in the same step.
void InnDefences::chargeDefences()
{
    // Leaves before the drawing as well, so tints and gauges keep their last look until the guided
    // night has passed the step.
    if (setting_.isTutorial() && tutorial_.tutorialStep() <= kTutorialChargeStep) {
        return;
    }
    ++counters_[kToolDoor];
    ++counters_[kToolCannon];
    ++counters_[kToolSummon];
    // A laid trap holds its own counter at the 0 that tapTrapPos gave it; charging starts again
    // once a monster has sprung the trap.
    if (!trapSet_) {
        ++counters_[kToolTrap];
    }
    const auto poolSize = static_cast<std::int32_t>(screen_.fighterPoolA.size());
    // With the whole pool placed, or no free spot left, the counter pauses at its value instead of
    // resetting. The warriors below follow the same rule with their own pool and the front spots.
    if (placedMagicians_ < poolSize && freeMagicianSpots_ > 0) {
        ++counters_[kToolMagician];
    }
    if (placedWarriors_ < static_cast<std::int32_t>(screen_.fighterPoolB.size()) &&
        freeWarriorSpots_ > 0) {
        ++counters_[kToolSoldier];
    }
    for (const ToolKind tool : kChargeOrder) {
        // A charge time of 0 or less (many items held) leaves the defence always ready.
        float charged = chargeTimes_[tool] > 0 ? static_cast<float>(counters_[tool]) /
                                                     static_cast<float>(chargeTimes_[tool])
                                               : 2.0f;
        // The same strict test as isReady. At 5400 of 5400 the gauge is already empty but the
        // button is still grey; at 5401 it turns white and a tap works. Only the drawn share is
        // capped, the counter itself runs on.
        if (charged > 1.0f) {
            screen_.toolItems[tool]->setColor(engine::Color3B::white());
            charged = 1.0f;
        } else {
            screen_.toolItems[tool]->setColor(kChargingTint);
        }
        // The gauge is a cover that shrinks as the charge grows: 1350 of 5400 gives 0.25 charged
        // and a cover scaled to 0.75.
        screen_.toolGauges[tool]->setScaleY(1.0f - charged);
    }
}

// Moves everything one step before any monster is tested, so all monsters of that step are
// compared with the same ball and summon positions.
void InnDefences::upkeep()
{
    // The timer counts only while the torii is active. It ends when the count reaches 601, which
    // leaves 600 full steps in which monsters can be struck.
    if (toriiActive_ && ++toriiTimer_ > kToriiActiveFrames) {
        toriiActive_ = false;
        toriiTimer_ = 0;
        screen_.torii->defaultImage();
    }
    if (bulletFlying_) {
        Bullet& ball = *screen_.bullet;
        ball.setPositionY(ball.getPositionY() + ball.getSpeed());
    }
    if (summonFlying_) {
        Summon& summon = *screen_.summon;
        summon.setPositionY(summon.getPositionY() + summon.getSpeed());
    }
    // Placed fighters are the first entries of their pool, since tapAssistPos hands them out by
    // index. Timers run whether or not a monster is near, so a fighter who has waited long enough
    // strikes the first one to arrive.
    for (std::int32_t i = 0; i < placedMagicians_; ++i) {
        BattleCharacter& magician = *screen_.fighterPoolA[i];
        magician.setAttackTimer(magician.getAttackTimer() + 1);
    }
    for (std::int32_t i = 0; i < placedWarriors_; ++i) {
        BattleCharacter& warrior = *screen_.fighterPoolB[i];
        warrior.setAttackTimer(warrior.getAttackTimer() + 1);
    }
}

// Called for one monster at a time. A fighter's timer is reset by its strike, so with several
// monsters in reach the one passed in first takes the blow.
void InnDefences::assistStrikes(MonsterBase& monster)
{
    for (std::int32_t i = 0; i < placedMagicians_; ++i) {
        strikeFrom(*screen_.fighterPoolA[i], monster, true);
    }
    for (std::int32_t i = 0; i < placedWarriors_; ++i) {
        strikeFrom(*screen_.fighterPoolB[i], monster, false);
    }
}

void InnDefences::strikeFrom(BattleCharacter& fighter, MonsterBase& monster, bool magician)
{
    const int room = fighter.getPartySlot();
    // The height the fighter stands at: the floor of its room, or 80 above it for slots 1 and 2.
    const float line =
        roomgeometry::floorY(room) + (isUpperRow(fighter.getMemberSlot()) ? kUpperRowRise : 0.0f);
    const float y = monster.getPositionY();
    const float h = monster.halfHeight();
    // Both must hold: the fighter's line lies strictly inside the monster's extent, and more steps
    // than the attack interval have passed. Leaving here keeps the timer, so a ready fighter stays
    // ready for the next monster.
    if (!(line - h < y && y < line + h) ||
        fighter.getAttackTimer() <= fighter.getAttackInterval()) {
        return;
    }
    // Without this reset the fighter would strike again at every following monster and step.
    fighter.setAttackTimer(0);
    fighter.stopAllActions();
    // Towards the corridor: the left column faces right.
    const bool towardsRight = roomgeometry::isLeftRoom(room);
    if (towardsRight) {
        fighter.rightAttack();
    } else {
        fighter.leftAttack();
    }
    if (magician) {
        // The picture and the hit are separate: fly only draws, while the flight time passed to
        // hitMagic lets the damage land as the shot arrives. A projectile that cannot be made
        // therefore costs no damage.
        MagicBase::fly(*screen_.stage, kPlainMagic, fighter.getPosition(), towardsRight);
        monster.hitMagic(MagicBase::kFlightSeconds, kPlainMagic, fighter.getAttackPower());
    } else {
        SoundManager::sharedInstance()->soundAttack1();
        monster.hitAttack(MonsterBase::kNeutral, fighter.getAttackPower());
    }
}

// The four effects are tested in turn on the same monster, so one step can bring it several hits.
// The torii and the summon mark the monster they strike, the ball wears down its own power, and
// the trap is used up by its first catch.
void InnDefences::defenceHits(MonsterBase& monster)
{
    SoundManager* sound = SoundManager::sharedInstance();
    // A monster needs many steps to cross the line; the mark keeps it from being struck again in
    // each of them.
    if (toriiActive_ && !monster.isToriiStruck() && covers(monster, kToriiLine)) {
        sound->soundAttack2();
        monster.hitAttack(MonsterBase::kNeutral, toriiPower_);
        monster.setToriiStruck(true);
    }

    Bullet& ball = *screen_.bullet;
    if (bulletFlying_) {
        if (covers(monster, ball.getPositionY())) {
            // The ball spends the monster's whole hit points, whatever the attribute lets
            // through.
            const std::int32_t power = ball.pierceMonster(monster.getHitPoints());
            monster.hitAttack(Bullet::kAttribute, power);
            // Power left over means the ball flies on to the next monster. At zero the flag falls
            // at once, so the remaining monsters of this step are no longer tested against it.
            if (ball.getPower() > 0) {
                sound->soundAttackKill();
            } else {
                sound->soundAttack2();
                bulletFlying_ = false;
                ball.setVisible(false);
            }
        }
        // Tested after the hit, so the monster at hand is still struck before the ball is taken
        // away.
        if (ball.getPositionY() > kLaneEnd) {
            bulletFlying_ = false;
            ball.setVisible(false);
        }
    }

    Summon& summon = *screen_.summon;
    if (summonFlying_) {
        // Unlike the ball, the summon loses nothing by a hit and goes through the whole lane. The
        // mark limits it to one hit on a monster while their extents overlap.
        if (covers(monster, summon.getPositionY()) && !monster.isSummonStruck()) {
            monster.setSummonStruck(true);
            monster.hitAttack(summon.getAttribute(), summon.getPower());
            switch (summon.getAttribute()) {
                case MonsterBase::kWind:
                    sound->soundMagicWind();
                    break;
                case MonsterBase::kWater:
                    sound->soundMagicWater();
                    break;
                case MonsterBase::kFire:
                    sound->soundMagicFire();
                    break;
                default:
                    sound->soundAttack2();
                    break;
            }
        }
        if (summon.getPositionY() > kLaneEnd) {
            summonFlying_ = false;
            summon.setVisible(false);
        }
    }

    // The trap deals no damage here: it hands over its hold time and is gone. An immune monster
    // walks over it and leaves it laid for the next.
    if (trapSet_ && covers(monster, screen_.trap->getPositionY()) && !monster.isTrapImmune()) {
        sound->soundTrap();
        monster.setTrapped(true);
        monster.setTrapHold(trapHoldTime_);
        trapSet_ = false;
        screen_.trap->setVisible(false);
    }
}

void InnDefences::tapTool(ToolKind kind)
{
    // Tested once for all six buttons; the tap methods below check only their own charge and
    // state.
    if (battle_.isBattleCleared()) {
        return;
    }
    switch (kind) {
        case kToolDoor:
            tapRecovery();
            break;
        case kToolCannon:
            tapCannon();
            break;
        case kToolSummon:
            tapSummon();
            break;
        case kToolMagician:
            tapMagician();
            break;
        case kToolSoldier:
            tapWarrior();
            break;
        case kToolTrap:
            tapTrap();
            break;
    }
}

void InnDefences::tapRecovery()
{
    if (!isReady(kToolDoor)) {
        return;
    }
    SoundManager::sharedInstance()->soundTorii();
    counters_[kToolDoor] = 0;
    toriiActive_ = true;
    // Restarting the timer gives each use its full 600 steps, even if an earlier one is still
    // running.
    toriiTimer_ = 0;
    screen_.torii->launchAnime();
}

void InnDefences::tapCannon()
{
    if (!isReady(kToolCannon)) {
        return;
    }
    counters_[kToolCannon] = 0;
    bulletFlying_ = true;
    SoundManager::sharedInstance()->soundCannon();
    Bullet& ball = *screen_.bullet;
    // The ball is a single object that upkeep has been moving, so it must be put back at the
    // launch point before each shot.
    ball.setPosition(Bullet::kLaunchX, Bullet::kLaunchY);
    ball.setVisible(true);
    ball.launchBullet();
    screen_.cannon->launchShot();
    clearMainDoor(kCannonDoorSeconds);
}

void InnDefences::tapSummon()
{
    if (!isReady(kToolSummon)) {
        return;
    }
    SoundManager::sharedInstance()->soundSummon();
    counters_[kToolSummon] = 0;
    summonFlying_ = true;
    Summon& summon = *screen_.summon;
    summon.setPosition(Summon::kLaunchX, Summon::kLaunchY);
    summon.setVisible(true);
    summon.launchSummon();
    Wife& wife = *screen_.wife;
    // Drops what an earlier use left running; its pending Hide would otherwise cut this stand
    // short.
    wife.stopAllActions();
    wife.launchSummon();
    wife.runAction(engine::Sequence::create(
        engine::Place::create(kWifePlace), engine::Show::create(),
        engine::DelayTime::create(kWifeStandSeconds), engine::Hide::create()));
    // The same 1.2 seconds as the wife's stand, so the door returns as she leaves.
    clearMainDoor(kWifeDoorSeconds);
}

// Hides the door with its gauge and frame, then schedules one common return for the three parts.
void InnDefences::clearMainDoor(float seconds)
{
    engine::Node* parts[] = {screen_.mainDoor.get(), screen_.mainDoorGauge.get(),
                             screen_.mainDoorGaugeFrame.get()};
    for (engine::Node* part : parts) {
        part->setVisible(false);
    }
    // The door comes back only if it still stood when the defence was used. The return runs on
    // the gauge's frame, because a hit on the door stops the door's own actions.
    const bool standing = battle_.getMainDoorHp() > 0;
    engine::Sprite* frame = screen_.mainDoorGaugeFrame.get();
    // The latest use decides the time. A summon tapped 1.0 s after the cannon drops the return due
    // in 0.4 s and brings the door back 1.2 s later, so it does not reappear over the wife.
    frame->stopActionByTag(kDoorReturnTag);
    // The callback holds the screen and the stored answer, not this object or the battle.
    MainScreen* screen = &screen_;
    engine::Action* back = engine::Sequence::create(
        engine::DelayTime::create(seconds), engine::CallFunc::create([screen, standing] {
            screen->mainDoor->setVisible(standing);
            screen->mainDoorGauge->setVisible(standing);
            screen->mainDoorGaugeFrame->setVisible(standing);
        }));
    back->setTag(kDoorReturnTag);
    frame->runAction(back);
}

// Works as a switch: with markers open a tap closes them, otherwise it opens them. The charge is
// spent only in tapTrapPos, so opening and closing costs nothing.
void InnDefences::tapTrap()
{
    SoundManager* sound = SoundManager::sharedInstance();
    if (anyShown(screen_.trapPositions)) {
        sound->soundTap2();
        hideAll(screen_.trapPositions);
        return;
    }
    if (isReady(kToolTrap) && !trapSet_) {
        sound->soundTap1();
        for (const auto& marker : screen_.trapPositions) {
            marker->setVisible(true);
        }
        hideAssistPosition();
    }
}

void InnDefences::tapTrapPos(int position)
{
    // Checked before anything changes, so a bad index spends no charge and leaves the markers
    // open.
    if (position < 0 || position >= Trap::kPositionCount) {
        engine::Log::warn("battle", "trap position %d outside 0-7", position);
        return;
    }
    SoundManager::sharedInstance()->soundPut();
    // From here chargeDefences stops counting for the trap until it is sprung.
    trapSet_ = true;
    counters_[kToolTrap] = 0;
    hideAll(screen_.trapPositions);
    screen_.trap->layAt(position);
}

void InnDefences::tapMagician()
{
    tapPlacing(true);
}

void InnDefences::tapWarrior()
{
    tapPlacing(false);
}

// The two kinds share this path and differ only in pool, counter, column and flag. Nothing is
// spent here: the fighter and the charge go only when a spot is tapped.
void InnDefences::tapPlacing(bool magician)
{
    bool& placing = magician ? magicianPlacing_ : warriorPlacing_;
    if (placing) {
        // The mode is ended before the battle is called, so the battle already finds it off.
        placing = false;
        battle_.tapScreenInBattle();
        return;
    }
    const auto poolSize =
        static_cast<std::int32_t>((magician ? screen_.fighterPoolA : screen_.fighterPoolB).size());
    // The pool test also protects tapAssistPos, which takes the entry at the placed count; with a
    // full pool that index would lie past the end.
    if (!isReady(magician ? kToolMagician : kToolSoldier) || placedCount(magician) >= poolSize) {
        return;
    }
    // Setting one flag clears the other, so at most one kind is being placed, and switching
    // buttons goes straight from one column's markers to the other's.
    magicianPlacing_ = magician;
    warriorPlacing_ = !magician;
    SoundManager::sharedInstance()->soundTap1();
    checkAssistPosition(magician);
    hideAll(screen_.trapPositions);
    if (!magician) {
        hideSecondHand();
    }
}

void InnDefences::hideSecondHand()
{
    // The guided night points at the warrior button and then at a spot with its second hand;
    // either tap has done what it asked.
    if (setting_.isTutorial()) {
        screen_.fingertips[1]->stopAllActions();
        screen_.fingertips[1]->setVisible(false);
    }
}

// Looks only at the guests in the save and knows nothing of fighters already placed; both callers
// take those off themselves.
bool InnDefences::isAssistSpotFree(int room, int member) const
{
    const std::int32_t party = setting_.loadRoomReserve(room);
    // A room without a party has all its slots free, so its members are not looked up.
    if (party == Setting::kNoParty) {
        return true;
    }
    const std::int32_t kind = setting_.loadPartyMember(party, member);
    // An empty member slot, or one of a traveller or a merchant, who stay in their rooms.
    return kind == Setting::kEmptyMember || kind == unitkind::kTraveller ||
           kind == unitkind::kMerchant;
}

void InnDefences::checkAssistPosition(bool backColumn)
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            // Slots 2 and 3 match when the back column is asked for, 0 and 1 when the front is.
            // Every marker is set one way or the other, so leftovers of the other column vanish.
            const bool inColumn = (member >= 2) == backColumn;
            screen_.assistPoints[Setting::kMemberCount * room + member]->setVisible(
                inColumn && isAssistSpotFree(room, member));
        }
    }
    // Runs after the loop because that loop would show a spot under a placed fighter. A fighter in
    // room 3, slot 2 hides marker 4 x 3 + 2 = 14.
    const auto hideTaken = [this](const auto& pool, std::int32_t placed) {
        for (std::int32_t i = 0; i < placed; ++i) {
            const BattleCharacter& fighter = *pool[i];
            screen_
                .assistPoints[Setting::kMemberCount * fighter.getPartySlot() +
                              fighter.getMemberSlot()]
                ->setVisible(false);
        }
    };
    hideTaken(screen_.fighterPoolA, placedMagicians_);
    hideTaken(screen_.fighterPoolB, placedWarriors_);
}

void InnDefences::checkAssistEmptyCount()
{
    std::int32_t front = 0;
    std::int32_t back = 0;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            if (isAssistSpotFree(room, member)) {
                ++(member >= 2 ? back : front);
            }
        }
    }
    // A plain subtraction is enough because warriors stand only in front and magicians only at the
    // back. With no guests in the eight rooms there are 16 front spots; two placed warriors leave
    // 14.
    freeWarriorSpots_ = front - placedWarriors_;
    freeMagicianSpots_ = back - placedMagicians_;
}

void InnDefences::hideAssistPosition()
{
    hideAll(screen_.assistPoints);
}

// The last step of placing: takes the next unused fighter of the active kind, spends its charge,
// stands it on the marker and ends the mode.
void InnDefences::tapAssistPos(engine::MenuItem* item)
{
    if (item == nullptr) {
        engine::Log::warn("battle", "assist spot tapped without its marker");
        return;
    }
    hideSecondHand();
    SoundManager::sharedInstance()->soundTap1();
    BattleCharacter* fighter = nullptr;
    if (magicianPlacing_) {
        // The old count is the index of the next unused fighter, and the raised count brings that
        // fighter into the loops of upkeep and assistStrikes.
        fighter = screen_.fighterPoolA.at(placedMagicians_++).get();
        counters_[kToolMagician] = 0;
    } else if (warriorPlacing_) {
        fighter = screen_.fighterPoolB.at(placedWarriors_++).get();
        counters_[kToolSoldier] = 0;
    } else {
        checkAssistEmptyCount();
        return;
    }
    magicianPlacing_ = false;
    warriorPlacing_ = false;
    const int spot = item->getTag();
    // The tag holds both numbers: 14 gives room 14 / 4 = 3 and slot 14 % 4 = 2. strikeFrom later
    // works out the fighter's height and side from these two, not from its position.
    const int room = spot / Setting::kMemberCount;
    fighter->setPosition(item->getPosition());
    fighter->setPartySlot(room);
    fighter->setMemberSlot(spot % Setting::kMemberCount);
    if (roomgeometry::isLeftRoom(room)) {
        fighter->rightStand();
    } else {
        fighter->leftStand();
    }
    fighter->setVisible(true);
    hideAssistPosition();
    // Must follow the raised count, so that chargeDefences stops charging a kind whose last free
    // spot has just been taken.
    checkAssistEmptyCount();
}
