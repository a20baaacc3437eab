// The departure's walk, experience and recruits, and the party formation's start.
#include "game/inn/Departure.h"

#include <algorithm>
#include <iterator>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/RoomGeometry.h"
#include "game/save/GameIds.h"
#include "game/save/Setting.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/ui/DayWindow.h"

namespace {

// The lodgers walk to the corridor, turn away and climb out of the top of the screen.
constexpr float kLeftCorridorX = 280.0f;
constexpr float kRightCorridorX = 360.0f;
// Each climb covers the same 1200 units in the same 4.5 s, whatever the floor, so lodgers already
// climbing keep their distances to one another.
constexpr float kClimb = 1200.0f;
constexpr float kClimbTime = 4.5f;
// The unit of the staggering: rooms leave and followers trail one another in multiples of it, so a
// change here moves all those gaps together.
constexpr float kStep = 0.3f;
constexpr float kLeaderWalk = 1.2f;
constexpr float kDoorOpenTime = 1.5f;
// After the last room has started: its longest walk and the climb.
constexpr float kLastWalk = 2.1f;

// Experience a lodger gains a night, per chapter reached.
constexpr std::int32_t kExpPerStage = 4;

// The party formation: the joiners cross the floor, the doors open for them, and the
// party-joined message comes and goes before the roster changes, 9.9 s in.
constexpr float kCrossingTime = 2.7f;
constexpr float kLeftEdgeX = -40.0f;
constexpr float kRightEdgeX = 680.0f;
// The walkers set off at 0.3 s, and the member in slot 0 arrives at 0.3 + 2.7 = 3.0 s. The far
// door therefore opens 0.6 s ahead of that first arrival.
constexpr float kOppositeDoorAfter = 2.4f;
// The member in slot 3 arrives last, at 0.3 + 2.7 + 3 * 0.3 = 3.9 s, which is when the message
// appears. It stays until 7.5 s, and the further 2.4 s give the 9.9 s total. A longer crossing
// needs a later message.
constexpr float kFriendMessageAfter = 3.9f;
constexpr float kFriendMessageTime = 3.6f;
constexpr float kAfterFriendMessage = 2.4f;
// A lodger joins when a draw passes 0.25, lowered by 0.01 for each item 2 held.
constexpr double kJoinThreshold = 0.25;
// With 5 of the item the threshold is 0.25 - 0.05 = 0.20, so a willing lodger joins with chance
// 0.80 instead of 0.75.
constexpr double kJoinChancePerItem = 0.01;
constexpr int kJoinItem = 2;

// Unit kinds of the departure's and the formation's rules.
constexpr std::int32_t kBrave = 0;
constexpr std::int32_t kBigBrave = 22;
constexpr std::int32_t kWitch = 7;
// Who never leaves a party to join another.
constexpr std::int32_t kNeverJoin[] = {0, 6, 16, 18, 19, 21, 22};
constexpr std::int32_t kTraveller = 18;
constexpr std::int32_t kMerchant = 19;
constexpr std::int32_t kBard = 6;
constexpr std::int32_t kSwordsman = 1;
constexpr std::int32_t kKnight = 3;
constexpr std::int32_t kSeer = 8;
constexpr std::int32_t kRecruitKinds[] = {13, 14, 15};  // above 0.75, 0.5, 0.25 of the draw

using roomgeometry::floorOf;
using roomgeometry::floorY;
using roomgeometry::isLeftRoom;
using roomgeometry::oppositeRoom;

// How far down the corridor a room is, in steps of 0.3 s: the top floor goes first, the left
// room before the right.
int roomOrder(int room)
{
    return floorOf(room) + (isLeftRoom(room) ? 0 : 1);
}

// One slot's record as a plain copy. A member held this way survives its old slot being
// overwritten or its party being dissolved, which both the recruit and the formation moves rely
// on.
struct Member {
    std::int32_t kind;
    std::int32_t level;
    std::int32_t exp;
};

Member memberOf(const Setting& setting, int party, int slot)
{
    return {setting.loadPartyMember(party, slot), setting.loadPartyMemberLevel(party, slot),
            setting.loadPartyMemberExp(party, slot)};
}

// Overwrites the slot without looking at who is in it, so the caller must first check that it is
// empty or copy its member elsewhere. The three fields are separate saves; callers keep them
// together with a Setting::Transaction.
void saveMember(Setting& setting, int party, int slot, const Member& member)
{
    setting.savePartyMember(party, slot, member.kind);
    setting.savePartyMemberLevel(party, slot, member.level);
    setting.savePartyMemberExp(party, slot, member.exp);
}

// A bard may bring a recruit at its own level and experience: a front-row fighter into slot 1,
// or a mage into the back row (a seer pushing the member in slot 2 back to slot 3).
void recruit(Setting& setting, int party)
{
    const Member leader = memberOf(setting, party, 0);
    const double draw = engine::Random::nextFloat();
    // One draw picks the outcome: above 0.85 (chance 0.15) a fighter, above 0.7 up to 0.85 (chance
    // 0.15) a back-row recruit, otherwise nobody.
    if (draw > 0.85) {
        // When slot 1 is taken the fighter is simply lost; the code doesn't fall back to a
        // back-row recruit.
        if (setting.loadPartyMember(party, 1) == Setting::kEmptyMember) {
            const std::int32_t kind = engine::Random::nextFloat() > 0.5f ? kSwordsman : kKnight;
            saveMember(setting, party, 1, {kind, leader.level, leader.exp});
        }
        return;
    }
    if (draw <= 0.7) {
        return;
    }
    // A second, independent draw splits the back-row case into four equal quarters. A draw of 0.6,
    // for example, gives kRecruitKinds[1], and 0.25 or less gives the seer.
    const float kindDraw = engine::Random::nextFloat();
    const std::int32_t kind = kindDraw > 0.75f   ? kRecruitKinds[0]
                              : kindDraw > 0.5f  ? kRecruitKinds[1]
                              : kindDraw > 0.25f ? kRecruitKinds[2]
                                                 : kSeer;
    const Member joining{kind, leader.level, leader.exp};
    // Slot 2 is filled first, whatever the kind. Only when it is taken does slot 3 come into play,
    // and with both taken the party stays as it was.
    if (setting.loadPartyMember(party, 2) == Setting::kEmptyMember) {
        saveMember(setting, party, 2, joining);
    } else if (setting.loadPartyMember(party, 3) == Setting::kEmptyMember) {
        if (kind == kSeer) {
            // The member in slot 2 has to be copied to slot 3 before the seer is saved over it; in
            // the other order the seer would be in both slots and the old member gone.
            saveMember(setting, party, 3, memberOf(setting, party, 2));
            saveMember(setting, party, 2, joining);
        } else {
            saveMember(setting, party, 3, joining);
        }
    }
}

}  // namespace

void Departure::setUpScreen()
{
    screen_.dayWindow->updateWindow();
    screen_.resetCommandBar();
    living_.changeLivingInterior();
}

// Fighters are stored room by room, kMemberCount to a room, so slot k of a room is at kMemberCount
// * room + k. Rooms without a party are skipped, and their fighters keep the look and visibility
// they had.
void Departure::changeBattleCharacter()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t party = setting_.loadRoomReserve(room);
        if (party == Setting::kNoParty) {
            continue;
        }
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            BattleCharacter* fighter =
                screen_.battleCustomers.at(Setting::kMemberCount * room + k).get();
            const std::int32_t kind = setting_.loadPartyMember(party, k);
            // Empty slots are set too, not just hidden: the departure later asks each fighter for
            // its kind to close gaps in the line and to leave empty slots out of the experience.
            fighter->changeCharacter(kind, setting_.loadPartyMemberLevel(party, k));
            // The fighter remembers which saved party and slot it stands for. endDepartureFase
            // uses these two numbers to address the save, so they must be set before the walk
            // starts.
            fighter->setPartySlot(party);
            fighter->setMemberSlot(k);
            fighter->setVisible(kind != Setting::kEmptyMember);
        }
    }
}

void Departure::startPartyFormationFase()
{
    setting_.setGameStatus(kStatusPartyFormation);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kPartyFormation);
    setUpScreen();
    // solicitParty only ever sets these flags, so last time's joiners have to be cleared here or
    // they would walk and move again.
    joiningPending_ = false;
    joinFlags_.fill(false);
    changeBattleCharacter();
    flow_.placeGuests();
    screen_.eraseDoorColor();
    solicitParty();
    // With joiners the phase goes on by itself: the walk ends in completeSolicitParty, which
    // starts the music and the story. Without joiners the same two steps follow at once, so the
    // story is started on one path or the other, not on both.
    if (joiningPending_) {
        movePartyFormationPosition();
        return;
    }
    SoundManager::sharedInstance()->startBGM1();
    flow_.toStory();
}

// Looks at each room as a possible host and at the room opposite as its joiner. The host needs a
// brave and the brave kinds are in kNeverJoin, so a party can't host and join in the same night.
// That keeps completeSolicitParty from dissolving a party that has just taken someone in.
void Departure::solicitParty()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const int opposite = oppositeRoom(room);
        const std::int32_t host = setting_.loadRoomReserve(room);
        if (host == Setting::kNoParty || !day_.sortiedTonight[room] ||
            !day_.sortiedTonight[opposite]) {
            continue;
        }
        // A host led by a brave takes on a joiner where it has room for one.
        bool leader = false;
        // Slots 0 and 1 are the front row, 2 and 3 the back row. The rows are tracked apart
        // because a joiner keeps to its own row.
        bool frontFree = false;
        bool backFree = false;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            const std::int32_t kind = setting_.loadPartyMember(host, m);
            // A brave in any slot counts, not only one in slot 0.
            leader = leader || kind == kBrave || kind == kBigBrave;
            if (kind == Setting::kEmptyMember) {
                (m < 2 ? frontFree : backFree) = true;
            }
        }
        if (!leader || (!frontFree && !backFree)) {
            continue;
        }
        const std::int32_t joiner = setting_.loadRoomReserve(opposite);
        if (joiner == Setting::kNoParty) {
            continue;
        }
        int last = -1;
        bool refuses = false;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            const std::int32_t kind = setting_.loadPartyMember(joiner, m);
            if (kind == Setting::kEmptyMember) {
                continue;
            }
            refuses = refuses || std::find(std::begin(kNeverJoin), std::end(kNeverJoin), kind) !=
                                     std::end(kNeverJoin);
            last = m;
        }
        // A last of -1 means the opposite party has no members. Otherwise the row decides: a
        // joiner in slot 2 needs slot 2 or 3 free at the host, and a free slot 1 doesn't help.
        if (refuses || last < 0 || !(last <= 1 ? frontFree : backFree)) {
            continue;
        }
        const double threshold =
            kJoinThreshold - kJoinChancePerItem * setting_.loadItemCount(kJoinItem);
        if (engine::Random::nextFloat() > threshold) {
            joiningPending_ = true;
            // The flag belongs to the joiner's room, not the host's. The walk and the roster
            // change both start from the flagged room and find the host through oppositeRoom.
            joinFlags_[opposite] = true;
        }
    }
}

void Departure::movePartyFormationPosition()
{
    SoundManager* sound = SoundManager::sharedInstance();
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (!joinFlags_[room]) {
            continue;
        }
        const bool left = isLeftRoom(room);
        const float y = floorY(room);
        // All slots of the room walk, the empty ones unseen since changeBattleCharacter hid them.
        // Each later slot takes 0.3 s longer over the same distance, which draws the group out
        // into a line.
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            BattleCharacter* fighter =
                screen_.battleCustomers.at(Setting::kMemberCount * room + k).get();
            fighter->stopAllActions();
            fighter->runAction(engine::Sequence::create(
                engine::CallFunc::create([fighter, left] {
                    if (left) {
                        fighter->rightWalk();
                    } else {
                        fighter->leftWalk();
                    }
                }),
                engine::DelayTime::create(kStep),
                engine::MoveTo::create(kCrossingTime + kStep * static_cast<float>(k),
                                       engine::Vec2(left ? kRightEdgeX : kLeftEdgeX, y))));
        }
        const auto openDoor = [sound](engine::MenuItem* door, float after) {
            door->runAction(engine::Sequence::create(
                engine::DelayTime::create(after),
                engine::CallFunc::create([sound] { sound->soundDoorOpen(); }),
                engine::Hide::create(), engine::DelayTime::create(kDoorOpenTime),
                engine::Show::create()));
        };
        // The joiners' own door is open from 0.3 s to 1.8 s as they leave; the host's is open from
        // 2.4 s to 3.9 s, until the member in slot 3 has arrived.
        openDoor(screen_.doorItems.at(room).get(), kStep);
        openDoor(screen_.doorItems.at(oppositeRoom(room)).get(), kOppositeDoorAfter);
    }
    engine::Sprite* message = screen_.friendMessage.get();
    message->setVisible(false);
    // Drops a sequence left from an earlier run, whose last step would call completeSolicitParty a
    // second time.
    message->stopAllActions();
    // The message's sequence also drives the phase: its last step is what changes the roster and
    // starts the story. Stopping the message's actions before then would leave the phase hanging.
    message->runAction(engine::Sequence::create(
        engine::DelayTime::create(kFriendMessageAfter),
        engine::CallFunc::create([sound] { sound->soundFriend(); }), engine::Show::create(),
        engine::DelayTime::create(kFriendMessageTime), engine::Hide::create(),
        engine::DelayTime::create(kAfterFriendMessage),
        engine::CallFunc::create([this] { completeSolicitParty(); })));
}

void Departure::completeSolicitParty()
{
    engine::Log::debug("completeSolicitParty");
    // Every move and dissolution of the formation is one change of the roster.
    const Setting::Transaction formation;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (!joinFlags_[room]) {
            continue;
        }
        const std::int32_t joiner = setting_.loadRoomReserve(room);
        const std::int32_t host = setting_.loadRoomReserve(oppositeRoom(room));
        int slot = Setting::kMemberCount - 1;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            if (setting_.loadPartyMember(joiner, m) != Setting::kEmptyMember) {
                slot = m;
                break;
            }
        }
        const Member joining = memberOf(setting_, joiner, slot);
        // Reads the host's saved slots at each call, so it sees members already written during
        // this formation.
        const auto isFree = [&](int m) {
            return setting_.loadPartyMember(host, m) == Setting::kEmptyMember;
        };
        // The joiner stays in its row and takes the lower free slot: from slot 0 or 1 it goes to
        // the host's slot 0, else 1; from 2 or 3 it goes to slot 2, else 3.
        if (slot <= 1) {
            if (isFree(0)) {
                engine::Log::debug("party %d slot 1 ", host);
                saveMember(setting_, host, 0, joining);
            } else if (isFree(1)) {
                engine::Log::debug("party %d slot 2 ", host);
                saveMember(setting_, host, 1, joining);
            } else {
                engine::Log::debug("party empty error");
            }
        } else if (isFree(2)) {
            engine::Log::debug("party %d slot 3 ", host);
            saveMember(setting_, host, 2, joining);
        } else if (isFree(3)) {
            engine::Log::debug("party %d slot 4 ", host);
            // A witch takes slot 2 even when it is occupied, as long as slot 3 is free. The
            // occupant is moved back first, since saving the witch overwrites slot 2.
            if (joining.kind == kWitch) {
                saveMember(setting_, host, 3, memberOf(setting_, host, 2));
                saveMember(setting_, host, 2, joining);
            } else {
                saveMember(setting_, host, 3, joining);
            }
        } else {
            engine::Log::debug("party empty error");
        }
        setting_.saveRoomReserve(room, Setting::kNoParty);
        // The joiner's record was copied into joining and saved with the host above, so dissolving
        // the old party comes last.
        setting_.dissolutionParty(joiner);
    }
    SoundManager::sharedInstance()->startBGM1();
    flow_.toStory();
}

void Departure::startDepartureFase()
{
    setting_.setGameStatus(kStatusDeparture);
    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kDeparture);
    setUpScreen();
    living_.morningLivingBed();
    living_.normalLivingTable();
    changeBattleCharacter();
    flow_.placeGuests();
    // The fighters must have their kinds and places by now: the walk times depend on the kinds,
    // and MoveTo names only the end point, so each walk begins wherever the fighter stands.
    moveDeparturePosition();
    screen_.eraseDoorColor();
}

// Queues the whole scene at once as parallel sequences with their own delays, on the fighters, the
// doors and the layer. Nothing waits for a walk to finish; a separate timer on the layer ends the
// phase.
void Departure::moveDeparturePosition()
{
    SoundManager* sound = SoundManager::sharedInstance();
    sound->soundDoorOpen();
    screen_.outerDoor->setVisible(false);
    int lastOrder = -1;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (setting_.loadRoomReserve(room) == Setting::kNoParty) {
            continue;
        }
        lastOrder = std::max(lastOrder, roomOrder(room));
        const bool left = isLeftRoom(room);
        const float start = kStep * static_cast<float>(3 * (floorOf(room)) + 1 + (left ? 0 : 1));
        const float y = floorY(room);
        const float corridorX = left ? kLeftCorridorX : kRightCorridorX;
        int empty = 0;
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            BattleCharacter* fighter =
                screen_.battleCustomers.at(Setting::kMemberCount * room + k).get();
            if (fighter->getKind() == Setting::kEmptyMember) {
                ++empty;
            }
            // Followers close up over empty slots. In a full party slots 1 to 3 walk for 1.5, 1.8
            // and 2.1 s behind the leader's 1.2 s. With slot 1 empty, slot 2 takes (4 + 2 - 1) *
            // 0.3 = 1.5 s and so moves up into the gap.
            const float walk = k == 0 ? kLeaderWalk : static_cast<float>(4 + k - empty) * kStep;
            fighter->stopAllActions();
            fighter->runAction(engine::Sequence::create(
                engine::DelayTime::create(start), engine::CallFunc::create([fighter, left] {
                    if (left) {
                        fighter->rightWalk();
                    } else {
                        fighter->leftWalk();
                    }
                }),
                engine::MoveTo::create(walk, engine::Vec2(corridorX, y)),
                engine::CallFunc::create([fighter] { fighter->rearWalk(); }),
                engine::MoveTo::create(kClimbTime, engine::Vec2(corridorX, y + kClimb))));
        }
        // The running sound is queued on the layer once for each room, not once for each fighter.
        layer_.runAction(
            engine::Sequence::create(engine::DelayTime::create(start),
                                     engine::CallFunc::create([sound] { sound->soundRun(); })));
        engine::MenuItem* door = screen_.doorItems.at(room).get();
        door->runAction(engine::Sequence::create(
            engine::DelayTime::create(start), engine::Hide::create(),
            engine::DelayTime::create(kDoorOpenTime), engine::Show::create()));
    }
    // No room is reserved, as lastOrder was never raised from -1. The next day starts at once,
    // without endDepartureFase, so there is no experience and no recruit.
    if (lastOrder < 0) {
        flow_.toPreparation();
        return;
    }
    const float end = static_cast<float>(2 * lastOrder + 1) * kStep + kLastWalk + kClimbTime;
    layer_.runAction(engine::Sequence::create(
        engine::DelayTime::create(end), engine::CallFunc::create([this] { endDepartureFase(); })));
}

void Departure::endDepartureFase()
{
    // The night's experience and the next day's status are one change: a restart before it
    // replays the whole departure, after it grants nothing twice.
    const Setting::Transaction departure;
    // Every member gets the full amount; it isn't shared out. At chapter 5 that is 4 * 5 = 20
    // each. The product is taken in 64 bits so that it can't overflow a 32-bit integer.
    const std::int64_t grant = std::int64_t{kExpPerStage} * setting_.currentStage();
    engine::Log::debug("reward exp %lld", static_cast<long long>(grant));
    for (int i = 0; i < Setting::kRoomCount; ++i) {
        if (setting_.loadRoomReserve(i) != Setting::kNoParty) {
            for (int k = 0; k < Setting::kMemberCount; ++k) {
                const BattleCharacter* fighter =
                    screen_.battleCustomers.at(Setting::kMemberCount * i + k).get();
                const std::int32_t kind = fighter->getKind();
                // Travellers and merchants lodge and walk out like the others but gain no
                // experience.
                if (kind == kTraveller || kind == kMerchant || kind == Setting::kEmptyMember) {
                    continue;
                }
                const int party = fighter->getPartySlot();
                const int member = fighter->getMemberSlot();
                const std::int32_t exp = setting_.loadPartyMemberExp(party, member);
                engine::Log::debug("currentExp %d", exp);
                setting_.addPartyMemberExp(party, member, grant);
                // The level is worked out from the experience just added, so the order matters. It
                // is saved only when higher, so a member whose stored level is above what its
                // experience gives isn't lowered.
                const std::int32_t level = setting_.loadMemberLevelFromTheExp(party, member);
                if (level > setting_.loadPartyMemberLevel(party, member)) {
                    setting_.savePartyMemberLevel(party, member, level);
                }
            }
        }
        if (setting_.loadPartyMember(i, 0) == kBard) {
            recruit(setting_, i);
        }
    }
    flow_.toPreparation();
}
