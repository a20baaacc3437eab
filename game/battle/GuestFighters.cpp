// The guests' sortie, walks, strikes and power-up.
#include "game/battle/GuestFighters.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/MagicBase.h"
#include "game/battle/MonsterBase.h"
#include "game/battle/UnitRoster.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/RoomGeometry.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/GameIds.h"
#include "game/save/PayGold.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/Stage.h"
#include "game/ui/TouchPriority.h"

namespace {

// Unit kinds with a part of their own in the corridor.
constexpr std::int32_t kWeakenerA = 7;
constexpr std::int32_t kWeakenerB = 8;
constexpr std::int32_t kSupport = 16;
constexpr std::int32_t kHiddenKind = 25;  // walks with the party but is never seen or strikes

constexpr float kRowHeight = 80.0f;  // members 1 and 2 stand a row above the floor line
constexpr float kLaneX = 320.0f;

// Battle spots by member slot: the front column beside the corridor (0, 1), the back (2, 3).
constexpr float kLeftSpotX[Setting::kMemberCount] = {200.0f, 200.0f, 120.0f, 120.0f};
constexpr float kRightSpotX[Setting::kMemberCount] = {440.0f, 440.0f, 520.0f, 520.0f};

// Off-screen beside the floor, one cell apart: waiting outside the room and home after a fight.
constexpr float kLeftWaitX = -40.0f;
constexpr float kRightWaitX = 680.0f;
// Waiting x of a full party's fourth member, three cells beyond the first: -40 - 3 x 80 = -280,
// and 680 + 3 x 80 = 920 on the right. The walk home fills the spots from here inwards, so a full
// party ends exactly where dressParty places it.
constexpr float kLeftHomeX = -280.0f;
constexpr float kRightHomeX = 920.0f;
constexpr float kCell = 80.0f;

// The walks, in seconds.
constexpr float kWalkStep = 0.3f;
// Three cells, from the waiting spot at -40 to the front column at 200, at 0.3 s a cell. The other
// walks keep the same pace, so a changed distance needs its time changed with it.
constexpr float kLeaderWalk = 0.9f;
constexpr float kDoorPerMember = 0.6f;
constexpr float kLastHomeWalk = 1.5f;
constexpr float kBackRowHomeWalk = 1.2f;
constexpr float kFrontHomeWalk = 0.9f;
// Slot 1 takes three turns of the walk home where the others take one.
constexpr int kSlotOneTurns = 3;
// The last to leave is slot 0, whose walk home takes 0.9 s, or three turns of 0.3 s. Adding them
// to the turns already counted opens the door just as it arrives.
constexpr int kDoorExtraTurns = 3;

// Damage factors.
constexpr double kPartnerFactor = 1.5;
constexpr double kPowerUpFactor = 1.5;
constexpr double kSupportBase = 1.2;
constexpr double kWeakenedFactor = 1.2;
constexpr double kPerItem = 0.1;
constexpr int kSupportItem = 1;
constexpr int kMeleeItem = 10;
constexpr int kRangedItem = 11;

// The shortage notice stands lower the fewer members the board shows (design space).
constexpr float kShortageX = 320.0f;
// Four members put the notice at 250, three at 350; one member or none falls to the default of
// 550.
float shortageY(int members)
{
    switch (members) {
        case 4:
            return 250.0f;
        case 3:
            return 350.0f;
        case 2:
            return 450.0f;
        default:
            return 550.0f;
    }
}

constexpr float kChipSize = 80.0f;
// Over the figure's head.
constexpr engine::Vec2 kPowerUpChipPlace(0.0f, 70.0f);

// The guided night: room 3's chip leads from step 9 to step 10 and hand position 11.
constexpr int kTutorialRoom = 2;
constexpr int kTutorialChipStep = 9;
constexpr int kTutorialChipHand = 11;

using roomgeometry::oppositeRoom;

// Slots 0 and 3 stand on the floor line, 1 and 2 one row above it. In a left room slot 2 is at x
// 120, floor + 80; a right room mirrors this about x 320, giving 520. strikeMonster takes a
// guest's row from here too, so a change moves both the place and the reach.
engine::Vec2 battleSpot(int room, int member)
{
    const bool upper = member == 1 || member == 2;
    return {roomgeometry::isLeftRoom(room) ? kLeftSpotX[member] : kRightSpotX[member],
            roomgeometry::floorY(room) + (upper ? kRowHeight : 0.0f)};
}

// Truncated towards zero, as every step of the damage is.
double step(double damage, double factor)
{
    // 7 x 1.5 = 10.5 becomes 10. The fraction is lost at each bonus and not once at the end, so
    // the order of the bonuses can change the result.
    return std::trunc(damage * factor);
}

bool isStatusBattle(const Setting& setting)
{
    return setting.GAME_STATUS() == kStatusBattle;
}

void faceCorridor(BattleCharacter& guest, int room)
{
    if (roomgeometry::isLeftRoom(room)) {
        guest.rightWalk();
    } else {
        guest.leftWalk();
    }
}

engine::FiniteTimeAction* moveTo(float seconds, float x, float y)
{
    return engine::MoveTo::create(seconds, engine::Vec2(x, y));
}

}  // namespace

// The index is 4 x room + member slot, so callers get the room back with index / 4 and the slot
// with index % 4.
BattleCharacter& GuestFighters::fighter(int index) const
{
    return *screen_.battleCustomers.at(index);
}

// Returns false when the figures are not exactly 32 or a picture button can't be made. In the
// second case the chips from that index on stay null, and hidePowerUpChip dereferences them
// untested, so the battle methods need a true result first.
bool GuestFighters::makePowerUpItems()
{
    if (static_cast<int>(screen_.battleCustomers.size()) != kFighterCount) {
        engine::Log::error("battle", "%d guest figures where %d were expected",
                           static_cast<int>(screen_.battleCustomers.size()), kFighterCount);
        return false;
    }
    for (int index = 0; index < kFighterCount; ++index) {
        // The callbacks hold this object's address and a copy of the index, so this object has to
        // outlive the menus hung on the figures.
        engine::MenuItem* chip = screenparts::pictureButton(
            "c_1.png", [this, index](engine::Ref*) { startPowerUp(index); });
        engine::MenuItem* tap = screenparts::pictureButton(
            "b_empty.png", [this, index](engine::Ref*) { requestPowerUp(index); });
        if (chip == nullptr || tap == nullptr) {
            return false;
        }
        chip->setPosition(kPowerUpChipPlace);
        chip->setVisible(false);
        tap->setScale(kTapAreaScale);
        powerUpChips_[index] = chip;
        tapItems_[index] = tap;
        screenparts::placeMenu(&fighter(index), engine::Menu::create(tap), touchpriority::kStage, 0,
                               true);
        screenparts::placeMenu(&fighter(index), engine::Menu::create(chip),
                               touchpriority::kMainMenu, 0, true);
    }
    return true;
}

// Clears the sortie state of all rooms, lodged or not, before any party is dressed. A room without
// a party is then skipped, and its figures keep their last look and place.
void GuestFighters::startBattle()
{
    supportBoost_ = false;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        sortieTimer_[room] = 0;
        sortied_[room] = false;
        day_.sortiedTonight[room] = false;
        returning_[room] = false;
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            BattleCharacter& guest = fighter(Setting::kMemberCount * room + member);
            guest.setInBattle(false);
            guest.setHasFought(false);
        }
        if (setting_.loadRoomReserve(room) == Setting::kNoParty) {
            continue;
        }
        if (battle_.checkBattleUnit(room)) {
            // The picture number is the price that tapChip charges, room grade + 1: grade 2 shows
            // "c_3.png" and costs 3 gold. The two expressions have to change together.
            changeChipImage(room, setting_.getRoomGrade(room) + 1);
        }
        dressParty(room);
    }
}

// Reads the party afresh from the save record and closes the gaps that empty slots leave. With
// slot 1 empty in a left room, slots 0, 2 and 3 wait at -40, -120 and -200. The empty figure is
// placed as well, but unseen, and doesn't advance the count.
void GuestFighters::dressParty(int room)
{
    const std::int32_t party = setting_.loadRoomReserve(room);
    if (party == Setting::kNoParty) {
        return;
    }
    const float y = roomgeometry::floorY(room);
    int waiting = 0;  // members already placed before this one
    for (int member = 0; member < Setting::kMemberCount; ++member) {
        BattleCharacter& guest = fighter(Setting::kMemberCount * room + member);
        const std::int32_t kind = setting_.loadPartyMember(party, member);
        // A walk home may still be running when the door reopens; left alone it would drag the
        // figure away from the spot set below.
        guest.stopAllActions();
        guest.changeCharacter(kind, setting_.loadPartyMemberLevel(party, member));
        guest.setPartySlot(party);
        guest.setMemberSlot(member);
        guest.setInBattle(false);
        const bool empty = kind == Setting::kEmptyMember;
        guest.setVisible(!empty);
        const float offset = kCell * static_cast<float>(waiting);
        if (roomgeometry::isLeftRoom(room)) {
            guest.rightStand();
            guest.setPosition(kLeftWaitX - offset, y);
        } else {
            guest.leftStand();
            guest.setPosition(kRightWaitX + offset, y);
        }
        if (!empty) {
            ++waiting;
        }
    }
}

// Works from the kinds the figures already carry, not from the save record, and leaves the
// in-battle and sortied flags as they are. Occupied slots get the same spots as in dressParty:
// with slot 1 empty, slot 2 has offset (2 - 1) x 80 = 80. An empty slot 0 gets -80, a cell nearer
// the corridor, but dressParty has hidden it.
void GuestFighters::sortiePosition()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        int empties = 0;
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            BattleCharacter& guest = fighter(Setting::kMemberCount * room + member);
            guest.stopAllActions();
            if (guest.getKind() == Setting::kEmptyMember) {
                ++empties;
            }
            const float offset = kCell * static_cast<float>(member - empties);
            if (roomgeometry::isLeftRoom(room)) {
                guest.setPosition(kLeftWaitX - offset, roomgeometry::floorY(room));
                guest.rightStand();
            } else {
                guest.setPosition(kRightWaitX + offset, roomgeometry::floorY(room));
                guest.leftStand();
            }
        }
    }
}

// The sortie timer runs from the payment, so the walk out uses up part of the party's time, and it
// goes on counting during the walk home because the room is still sortied then. A satisfaction of
// 1 therefore runs out again after 61 more steps, before a full party's door wait of 2.4 s is
// over; turnBackRoom handles that repeat.
void GuestFighters::countTimers()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (sortied_[room]) {
            const std::int32_t party = setting_.loadRoomReserve(room);
            const std::int32_t seconds =
                party == Setting::kNoParty ? 0 : setting_.loadPartySatisfaction(party);
            // Counted up before the test, so a satisfaction of 10 turns the party back on step
            // 601. A sortied room whose party is gone gets 0 seconds, and turnBackRoom then does
            // nothing for it.
            if (++sortieTimer_[room] > seconds * 60) {
                sortieTimer_[room] = 0;
                turnBackRoom(room);
            }
        }
        // Runs after the turn back on purpose: guests just sent home are no longer in battle, so
        // their timers stop in this same step.
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            const int index = Setting::kMemberCount * room + member;
            BattleCharacter& guest = fighter(index);
            if (guest.getKind() == Setting::kEmptyMember || !guest.isInBattle()) {
                continue;
            }
            // The attack timer counts up until strikeMonster resets it, while the power-up timer
            // counts down from its full duration to 0.
            guest.setAttackTimer(guest.getAttackTimer() + 1);
            if (guest.isPoweredUp()) {
                guest.setPowerUpTimer(guest.getPowerUpTimer() - 1);
                if (guest.getPowerUpTimer() <= 0) {
                    finishPowerUp(index);
                }
            }
        }
    }
}

// Applies the bonuses one after another, each truncated. Attack 15 with a partner gives 22,
// powered up 33, against a weakened monster 39, and with two of the matching item (factor 1.2) 46.
// It changes no state, so it can be asked without striking.
std::int32_t GuestFighters::strikeDamage(int index, const MonsterBase& monster) const
{
    const BattleCharacter& guest = fighter(index);
    const int room = index / Setting::kMemberCount;
    const int member = index % Setting::kMemberCount;
    const int opposite = oppositeRoom(room);

    double damage = guest.getAttackPower();
    // The partner is the same kind in the same slot of the opposite room. Only that room's sortie
    // counts, so the bonus already holds while the partner is still walking out and lasts until
    // its door reopens.
    if (sortied_[opposite] &&
        fighter(Setting::kMemberCount * opposite + member).getKind() == guest.getKind()) {
        damage = step(damage, kPartnerFactor);
    }
    if (guest.isPoweredUp()) {
        damage = step(damage, kPowerUpFactor);
    } else if (supportBoost_) {
        // A power-up replaces this bonus and doesn't add to it. With two support items the factor
        // is 1.2 + 0.2 = 1.4.
        damage = step(damage, kSupportBase + kPerItem * setting_.loadItemCount(kSupportItem));
    }
    if (monster.isWeakened()) {
        damage = step(damage, kWeakenedFactor);
    }
    const int item = guest.isRanged() ? kRangedItem : kMeleeItem;
    damage = step(damage, 1.0 + kPerItem * setting_.loadItemCount(item));
    return static_cast<std::int32_t>(damage);
}

// Takes one monster per call. A strike resets the guest's attack timer, so of several monsters in
// its row the one passed in first gets the blow and the rest wait for the next interval.
void GuestFighters::strikeMonster(MonsterBase& monster)
{
    const float h = monster.halfHeight();
    const float y = monster.getPositionY();
    for (int index = 0; index < kFighterCount; ++index) {
        BattleCharacter& guest = fighter(index);
        const int room = index / Setting::kMemberCount;
        const int member = index % Setting::kMemberCount;
        const std::int32_t kind = guest.getKind();
        if (kind == kHiddenKind || kind == Setting::kEmptyMember || !guest.isInBattle()) {
            continue;
        }
        // The row is the slot's fixed battle line, and both limits are exclusive: with a line at
        // 200 and a half height of 30, a monster at 171 is in reach and one at 170 is not. The
        // timer has to exceed the interval, so an interval of 60 strikes at 61.
        const float line = battleSpot(room, member).y;
        if (!(line - h < y && y < line + h) ||
            guest.getAttackTimer() <= guest.getAttackInterval()) {
            continue;
        }
        guest.stopAllActions();
        // The support hits nobody; its part is the bonus in strikeDamage, so only its timer starts
        // again.
        if (kind == kSupport) {
            guest.setAttackTimer(0);
            continue;
        }
        const bool left = roomgeometry::isLeftRoom(room);
        if (kind == kWeakenerA || kind == kWeakenerB) {
            // Leaves without resetting the timer, so the weakener stays ready and can cast on the
            // next monster that isn't weakened yet.
            if (monster.isWeakened()) {
                continue;
            }
            // Marked at the cast, not when the magic lands. Otherwise a second weakener in this
            // same loop would spend its cast on the same monster. Guests later in the loop already
            // get the weakened bonus.
            monster.setWeakened(true);
            guest.setAttackTimer(0);
            left ? guest.rightAttack() : guest.leftAttack();
            MagicBase::fly(*screen_.stage, guest.getMagicKind(), guest.getPosition(), left);
            monster.hitMagic(MagicBase::kFlightSeconds, UnitRoster::kMagicWeakening, 0);
            continue;
        }
        // The damage is reckoned before the strike, with the bonuses as they stand now.
        const std::int32_t damage = strikeDamage(index, monster);
        guest.setAttackTimer(0);
        left ? guest.rightAttack() : guest.leftAttack();
        // A ranged hit is handed over with the flight time, so that it matches the magic on its
        // way; a melee hit below is given at once, with the sound of its kind.
        if (guest.isRanged()) {
            MagicBase::fly(*screen_.stage, guest.getMagicKind(), guest.getPosition(), left);
            monster.hitMagic(MagicBase::kFlightSeconds, guest.getMagicKind(), damage);
            continue;
        }
        SoundManager* sound = SoundManager::sharedInstance();
        switch (UnitRoster::meleeSound(kind)) {
            case MeleeSound::Attack3:
                sound->soundAttack3();
                break;
            case MeleeSound::Attack2:
                sound->soundAttack2();
                break;
            case MeleeSound::Attack1:
                sound->soundAttack1();
                break;
            case MeleeSound::Attack:
                sound->soundAttack();
                break;
            case MeleeSound::None:
                break;
        }
        monster.hitAttack(guest.getMagicKind(), damage);
    }
}

// A power-up with time left keeps its flag. The timer test also lets through guests that have no
// power-up running, for whom finishPowerUp merely renews the standing pose unless they are
// attacking.
void GuestFighters::endBattleSetting()
{
    for (int index = 0; index < kFighterCount; ++index) {
        hidePowerUpChip(index);
        const BattleCharacter& guest = fighter(index);
        if (guest.getKind() != Setting::kEmptyMember && guest.isInBattle() &&
            guest.getPowerUpTimer() <= 0) {
            finishPowerUp(index);
        }
    }
}

// Does nothing while the party is out or walking home, once the current wave has reached the wave
// count, or when the room is empty. The offer only shows the chip and the board; gold is taken in
// tapChip.
void GuestFighters::tapDoor(int room)
{
    const std::int32_t party = setting_.loadRoomReserve(room);
    if (sortied_.at(room) || battle_.getCurrentWave() >= battle_.getWaveCount() ||
        party == Setting::kNoParty) {
        return;
    }
    // All chips go before the unit check, so at most one room is on offer, and a tap on a door
    // that fails the check still withdraws the earlier offer.
    for (const auto& chip : screen_.chipItems) {
        chip->setVisible(false);
    }
    if (!battle_.checkBattleUnit(room)) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    screen_.chipItems[room]->setVisible(true);
    battle_.makeBattleCustomBoard(party);
    offeredMemberCount_ = 0;
    for (int member = 0; member < Setting::kMemberCount; ++member) {
        if (setting_.loadPartyMember(party, member) != Setting::kEmptyMember) {
            ++offeredMemberCount_;
        }
    }
}

void GuestFighters::changeChipImage(int room, int number)
{
    MainScreen::setButtonPicture(screen_.chipItems.at(room).get(),
                                 screenparts::numberedPicture("c_%d.png", number),
                                 engine::Rect(0.0f, 0.0f, kChipSize, kChipSize));
}

// Turns an offer into a sortie: the chip goes, the price is paid, the room is marked as out and
// the walk begins. Without enough gold nothing is marked, and the door has to be tapped again
// because the chip is already hidden.
void GuestFighters::tapChip(int room)
{
    if (!isStatusBattle(setting_)) {
        return;
    }
    if (room == kTutorialRoom && setting_.isTutorial() &&
        tutorial_.tutorialStep() == kTutorialChipStep) {
        screen_.tutorialWindow->openTutorial10();
        tutorial_.hideFingertip();
        tutorial_.fingertipControl(kTutorialChipHand);
    }
    screen_.chipItems[room]->setVisible(false);
    // An earlier shortage may have left a timed hide running on the board and the notice; it would
    // blank them in the middle of the next showing.
    screen_.battleCustomBoard->stopAllActions();
    screen_.shortageMessage->stopAllActions();
    screen_.shortageMessage->setVisible(false);
    const std::int32_t party = setting_.loadRoomReserve(room);
    if (party == Setting::kNoParty) {
        return;
    }
    const std::int32_t price = setting_.getRoomGrade(room) + 1;
    if (!payGold(setting_, price, [] {})) {
        screen_.shortageMessage->setPosition(kShortageX, shortageY(offeredMemberCount_));
        SoundManager::sharedInstance()->soundBoo();
        // Each node gets a sequence of its own, since a running action belongs to a single target.
        for (engine::Node* shown : {static_cast<engine::Node*>(screen_.shortageMessage.get()),
                                    static_cast<engine::Node*>(screen_.battleCustomBoard.get())}) {
            shown->runAction(engine::Sequence::create(engine::Show::create(),
                                                      engine::DelayTime::create(day_.messageTime),
                                                      engine::Hide::create()));
        }
        return;
    }
    screen_.battleCustomBoard->setVisible(false);
    screen_.goldWindow->updateWindow();
    SoundManager::sharedInstance()->soundCoin();
    // Set at the payment, not on arrival. From here tapDoor refuses the room and countTimers
    // counts its time, while the guests can't strike until setStandByFlag.
    sortied_[room] = true;
    day_.sortiedTonight[room] = true;
    for (int member = 0; member < Setting::kMemberCount; ++member) {
        // The boost holds until the next startBattle, even after the support has gone home.
        if (setting_.loadPartyMember(party, member) == kSupport) {
            supportBoost_ = true;
        }
    }
    moveBattlePosition(room);
    screen_.doorPlates[room]->stopAllActions();
    screen_.doorPlates[room]->setVisible(false);
}

// Sends the slots out one behind the other at a cell per 0.3 s. In a full left party slot 3 waits
// 0.9 s, then walks five cells from -280 to 120 in 1.5 s and arrives at 2.4 s. The distances
// assume the waiting spots of dressParty.
void GuestFighters::moveBattlePosition(int room)
{
    SoundManager::sharedInstance()->soundRun();
    // One cell back towards the room. Slot 1 climbs to the upper row in the back column and then
    // steps forward, because slot 0 already stands below its spot in the front column.
    const float e = roomgeometry::isLeftRoom(room) ? -kCell : kCell;
    int filled = 0;
    int empties = 0;
    for (int member = 0; member < Setting::kMemberCount; ++member) {
        const int index = Setting::kMemberCount * room + member;
        BattleCharacter& guest = fighter(index);
        if (guest.getKind() == Setting::kEmptyMember) {
            ++empties;
        } else {
            ++filled;
        }
        // A party led by an empty member has nobody before its first walker to wait for.
        const float wait = kWalkStep * static_cast<float>(std::max(0, filled - 1));
        // Each later member walks one step longer, less a step for every empty member so far.
        const float turns = static_cast<float>(member + 2 - empties);
        const engine::Vec2 spot = battleSpot(room, member);
        guest.stopAllActions();
        if (guest.getKind() == kHiddenKind) {
            // dressParty makes every member that isn't empty visible, so the hidden kind has to be
            // hidden here before it enters the corridor. It still walks and counts as filled.
            guest.setVisible(false);
        }
        faceCorridor(guest, room);
        // Comes last in each walk, so a walk that is stopped early never puts its guest into
        // battle. The callbacks look the figure up by index when they run.
        engine::CallFunc* standBy =
            engine::CallFunc::create([this, index] { setStandByFlag(index); });
        engine::CallFunc* rear =
            engine::CallFunc::create([this, index] { fighter(index).rearWalk(); });
        engine::CallFunc* side =
            engine::CallFunc::create([this, index, room] { faceCorridor(fighter(index), room); });
        engine::FiniteTimeAction* walk = nullptr;
        switch (member) {
            case 0:
                walk = engine::Sequence::create(moveTo(kLeaderWalk, spot.x, spot.y), standBy);
                break;
            case 1:
                walk = engine::Sequence::create(
                    engine::DelayTime::create(wait),
                    moveTo(kWalkStep * turns, spot.x + e, spot.y - kRowHeight), rear,
                    moveTo(kWalkStep, spot.x + e, spot.y), side, moveTo(kWalkStep, spot.x, spot.y),
                    standBy);
                break;
            case 2:
                walk = engine::Sequence::create(
                    engine::DelayTime::create(wait),
                    moveTo(kWalkStep * turns, spot.x, spot.y - kRowHeight), rear,
                    moveTo(kWalkStep, spot.x, spot.y), side, standBy);
                break;
            default:
                walk = engine::Sequence::create(engine::DelayTime::create(wait),
                                                moveTo(kWalkStep * turns, spot.x, spot.y), standBy);
                break;
        }
        guest.runAction(walk);
    }
    engine::MenuItem* door = screen_.doorItems[room].get();
    // The door stays away 0.6 s per member: 2.4 s for a full party, which is when slot 3 reaches
    // its spot.
    door->runAction(engine::Sequence::create(
        engine::Hide::create(),
        engine::DelayTime::create(kDoorPerMember * static_cast<float>(filled)),
        engine::Show::create()));
}

// Runs for empty slots too, since they walk with the party. This is why the timers, the strikes
// and the turn count of the walk home test for the empty kind besides the in-battle flag.
void GuestFighters::setStandByFlag(int index)
{
    BattleCharacter& guest = fighter(index);
    guest.setInBattle(true);
    guest.setHasFought(true);
    const bool right = guest.isFacingRight();
    if (guest.getKind() == kSupport) {
        right ? guest.rightAttackLoop() : guest.leftAttackLoop();
    } else {
        right ? guest.rightStand() : guest.leftStand();
    }
}

// Empties the corridor from slot 3 down to slot 0, the back column first. In a full party the
// slots set off at 0, 0.3, 0.6 and 1.5 s, and slot 0 is home at 2.4 s. That makes 5 turns, the
// value returned, and the door waits (5 + 3) x 0.3 = 2.4 s.
std::optional<int> GuestFighters::turnBackRoom(int room, WalkHome walk)
{
    if (!sortied_.at(room) || setting_.loadRoomReserve(room) == Setting::kNoParty) {
        return std::nullopt;
    }
    const bool turnBack = walk == WalkHome::TurnBack;
    // A party already on its way home only hears its door again: the first turn back's door
    // brings it home.
    const bool again = turnBack && returning_[room];
    if (turnBack) {
        returning_[room] = true;
    }
    const bool left = roomgeometry::isLeftRoom(room);
    const float s = left ? 1.0f : -1.0f;
    const float y0 = roomgeometry::floorY(room);
    int sent = 0;
    int turns = 0;
    for (int member = Setting::kMemberCount - 1; member >= 0; --member) {
        const int index = Setting::kMemberCount * room + member;
        BattleCharacter& guest = fighter(index);
        // Members still on their walk out are passed over, as are those already sent home by an
        // earlier turn back.
        if (!guest.isInBattle()) {
            continue;
        }
        guest.setInBattle(false);
        if (turnBack) {
            // Has to come before the walking pose below, because finishPowerUp may set the
            // standing pose.
            finishPowerUp(index);
        }
        if (left) {
            guest.leftWalk();
        } else {
            guest.rightWalk();
        }
        const float homeX = left ? kLeftHomeX + kCell * static_cast<float>(sent)
                                 : kRightHomeX - kCell * static_cast<float>(sent);
        ++sent;
        const float wait = kWalkStep * static_cast<float>(turns);
        engine::FiniteTimeAction* path = nullptr;
        switch (member) {
            case 3:
                path = moveTo(kLastHomeWalk, homeX, y0);
                break;
            case 2:
                // With slot 3 sent first, slot 2 heads for -200 in a left room. Its first step
                // ends at -200 + 4 x 80 = 120, straight below its spot, and the four cells home
                // then take 1.2 s. Slot 1 goes back to the back column, down, and three cells
                // home.
                path = engine::Sequence::create(engine::DelayTime::create(wait),
                                                moveTo(kWalkStep, homeX + 4.0f * kCell * s, y0),
                                                moveTo(kBackRowHomeWalk, homeX, y0));
                break;
            case 1:
                path = engine::Sequence::create(
                    engine::DelayTime::create(wait),
                    moveTo(kWalkStep, homeX + 3.0f * kCell * s, y0 + kRowHeight),
                    moveTo(kWalkStep, homeX + 3.0f * kCell * s, y0),
                    moveTo(kFrontHomeWalk, homeX, y0));
                break;
            default:
                path = engine::Sequence::create(engine::DelayTime::create(wait),
                                                moveTo(kFrontHomeWalk, homeX, y0));
                break;
        }
        guest.runAction(path);
        const std::int32_t kind = guest.getKind();
        // Slot 0 adds no turn because nobody leaves after it. Empty slots add none either, so the
        // others don't wait for them.
        if (member > 0 && (kind != kHiddenKind || !turnBack) && kind != Setting::kEmptyMember) {
            turns += member == 1 ? kSlotOneTurns : 1;
        }
    }
    engine::MenuItem* door = screen_.doorItems[room].get();
    // raiseTurnBackFlag gets only the node and reads the room from this tag.
    door->setTag(room);
    auto* hide = engine::Hide::create();
    auto* wait = engine::DelayTime::create(kWalkStep * static_cast<float>(turns + kDoorExtraTurns));
    auto* show = engine::Show::create();
    if (again) {
        // The first door's wait keeps running; stopping it would keep a party whose
        // satisfaction is shorter than that wait out for the rest of the night.
        door->runAction(engine::Sequence::create(hide, wait, show));
        SoundManager::sharedInstance()->soundRun();
        return turns;
    }
    // The walk out's door may still be waiting to shut.
    door->stopAllActions();
    if (!turnBack) {
        door->runAction(engine::Sequence::create(hide, wait, show));
        return turns;
    }
    door->runAction(engine::Sequence::create(
        hide, wait, show,
        engine::CallFunc::create([this](engine::Node* node) { raiseTurnBackFlag(node); })));
    SoundManager::sharedInstance()->soundRun();
    return turns;
}

// Ends the sortie, so that the room can be offered again, and then dresses the party anew. That
// moves the figures from where their walk home ended to the waiting spots a new walk out starts
// from.
void GuestFighters::raiseTurnBackFlag(engine::Node* door)
{
    const int room = door->getTag();
    // The arrays below are indexed without a bounds check, so a foreign tag must stop here.
    if (room < 0 || room >= Setting::kRoomCount) {
        engine::Log::warn("battle", "a door with tag %d has no room to come home to", room);
        return;
    }
    sortied_[room] = false;
    returning_[room] = false;
    sortieTimer_[room] = 0;
    battle_.pauseFlashDoor();
    dressParty(room);
}

void GuestFighters::requestPowerUp(int index)
{
    BattleCharacter& guest = fighter(index);
    // The price is the guest's level, fixed at the request; startPowerUp charges this stored cost,
    // not the level at that time.
    guest.setPowerUpCost(guest.getLevel());
    const std::int32_t kind = guest.getKind();
    if (setting_.gold() < guest.getPowerUpCost() || kind == kWeakenerA || kind == kWeakenerB ||
        kind == kSupport || battle_.isBattleEnded() || !isStatusBattle(setting_) ||
        !guest.isInBattle() || guest.isPoweredUp()) {
        return;
    }
    // Only one chip is shown at a time, so a new request replaces the earlier offer.
    hideAllPowerUpChip();
    // The figure's node is mirrored when it faces right; the chip mirrors back to stay readable.
    powerUpChips_[index]->setScaleX(guest.isFacingRight() ? -1.0f : 1.0f);
    SoundManager::sharedInstance()->soundTap1();
    changePowerUpChipImage(index);
    powerUpChips_[index]->setVisible(true);
}

void GuestFighters::changePowerUpChipImage(int index)
{
    // Only the picture is capped: a guest of level 42 shows "c_30.png" but still costs 42.
    const int number = std::min(fighter(index).getLevel(), kMaxChipNumber);
    MainScreen::setButtonPicture(powerUpChips_.at(index).get(),
                                 screenparts::numberedPicture("c_%d.png", number),
                                 engine::Rect(0.0f, 0.0f, kChipSize, kChipSize));
}

void GuestFighters::startPowerUp(int index)
{
    if (setting_.isTutorial()) {
        tutorial_.hideFingertip();
    }
    if (battle_.isBattleEnded() || !isStatusBattle(setting_)) {
        return;
    }
    BattleCharacter& guest = fighter(index);
    // Gold spent since the chip was offered (a sortie, a defence) may have left too little.
    if (!payGold(setting_, guest.getPowerUpCost(), [] {})) {
        hidePowerUpChip(index);
        SoundManager::sharedInstance()->soundBoo();
        return;
    }
    guest.setPoweredUp(true);
    hidePowerUpChip(index);
    guest.setPowerUpTimer(BattleCharacter::kPowerUpDuration);
    SoundManager::sharedInstance()->soundCoin();
    screen_.goldWindow->updateWindow();
    // An attack under way is left to finish; otherwise the standing pose is renewed after the flag
    // has changed.
    if (!guest.isAttacking()) {
        guest.isFacingRight() ? guest.rightStand() : guest.leftStand();
    }
}

// Can be called for a guest that isn't powered up, as turnBackRoom does for each one it sends
// home. The timer keeps its value; clearing the flag is what stops countTimers from counting it.
void GuestFighters::finishPowerUp(int index)
{
    BattleCharacter& guest = fighter(index);
    guest.setPoweredUp(false);
    hidePowerUpChip(index);
    if (!guest.isAttacking()) {
        guest.isFacingRight() ? guest.rightStand() : guest.leftStand();
    }
}

void GuestFighters::hidePowerUpChip(int index)
{
    powerUpChips_.at(index)->setVisible(false);
}

void GuestFighters::hideAllPowerUpChip()
{
    for (int index = 0; index < kFighterCount; ++index) {
        hidePowerUpChip(index);
    }
}

// Tolerates null chips, so unlike the hide methods it can be asked before makePowerUpItems has
// run, and then gives false.
bool GuestFighters::isAnyPowerUpChipShown() const
{
    return std::any_of(powerUpChips_.begin(), powerUpChips_.end(),
                       [](const auto& chip) { return chip && chip->isVisible(); });
}
