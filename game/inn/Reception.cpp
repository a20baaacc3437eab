// The reception's steps, the newcomer queue, presenting a party, offering rooms and lodging.
#include "game/inn/Reception.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/LivingQuarters.h"
#include "game/inn/Owner.h"
#include "game/inn/Room.h"
#include "game/inn/RoomGeometry.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/GameIds.h"
#include "game/screen/PhaseVisibility.h"
#include "game/sound/SoundManager.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/DayWindow.h"
#include "game/ui/GoldWindow.h"

namespace {

constexpr engine::Vec2 kOwnerPosition(520.0f, 760.0f);

// The rooms blink this long after a party has come to the counter.
constexpr float kFlashDelay = 1.0f;
// A refused party is gone this long before the next one comes.
constexpr float kRefuseDelay = 1.0f;
// The no-room bubble: shown, then the party leaves, then the next one comes.
constexpr float kQuitBubbleTime = 1.2f;
// Counted from the moment the party leaves, so the next one can come 1.2 + 1.6 = 2.8 seconds after
// the bubble appears.
constexpr float kQuitLeaveTime = 1.6f;
// The walk into a room, and the door standing open behind the party.
constexpr float kRoomWalkTime = 2.0f;
// Must not be shorter than the walk, or the door would show again with walkers still on their way;
// now it shuts 0.2 seconds after they arrive.
constexpr float kRoomDoorOpenTime = 2.2f;

// Newcomers a day, outside the tutorial.
constexpr int kMinNewcomers = 5;
constexpr int kMaxNewcomers = 6;
constexpr int kTutorialNewcomers = 2;
// The highest room grade a repeater or a newcomer asks for.
constexpr std::int32_t kRepeaterGradeCap = 20;
constexpr std::int32_t kNewcomerGradeCap = 29;
// A tutorial newcomer after the first asks for a grade no room of the guided day reaches.
constexpr std::int32_t kTutorialLaterGrade = 13;
// The exponent a newcomer's board shows, and the one at which a repeater always comes back.
constexpr std::int32_t kNewcomerExponent = 50;
constexpr float kCertainReturn = 50.0f;

// The walkers at the counter and in front of a door.
constexpr float kCounterFirstX = 360.0f;
constexpr float kCounterY = 760.0f;
constexpr float kWalkerStep = 80.0f;
constexpr float kLeftLineFirstX = 120.0f;
constexpr float kRightLineFirstX = 520.0f;

// The quit bubble stands over the party's last member.
constexpr float kQuitBubbleX = 320.0f;

// The guided day lodges its first party in room 3 only.
constexpr int kTutorialRoom = 2;
constexpr int kHandAtRoom3 = 8;
constexpr int kHandAtCloseButton = 9;

// Unit kinds the queue draws from.
enum UnitKind : std::int32_t {
    // These numbers are written to the save record as party members when a queued party lodges, so
    // renumbering them would change who is in a saved roster.
    kBrave = 0,
    kWarrior = 2,
    kLancer = 4,
    kBard = 6,
    kWitch = 7,
    kFireMage = 9,
    kWaterMage = 10,
    kWindMage = 11,
    kPriest = 16,
    kTraveller = 18,
    kMerchant = 19,
    kPrincess = 21,
    kBigBrave = 22,
    kGladiator = 23,
    kSage = 24,
    kButler = 25,
};

// What a unit kind adds to its level in the grade a party wishes for.
std::int32_t unitBonus(std::int32_t kind)
{
    // A level 5 brave wishes for grade 9 and a level 5 warrior for 8; kinds not listed, such as
    // the lancer and the mages, wish for just their level.
    switch (kind) {
        case kBrave:
        case kPrincess:
        case kSage:
            return 4;
        case kWarrior:
        case kBard:
        case kGladiator:
            return 3;
        case kBigBrave:
            return 5;
        default:
            return 0;
    }
}

// The chance in percent that a roster party comes back, by its exponent below 50.
float returnChance(float exponent)
{
    // Each band is ten exponent points wide: 25 falls in band 2 and gives 60 percent. Negative
    // exponents get the lowest chance, and from 40 up the result is 100.
    constexpr float kChances[] = {20.0f, 40.0f, 60.0f, 80.0f};
    const int band = static_cast<int>(exponent / 10.0f);
    return band < 0 ? kChances[0] : band < 4 ? kChances[band] : 100.0f;
}

// The kind alone marks an empty place; the level and experience stored beside it do not count.
bool isEmpty(const Reception::Member& member)
{
    return member.kind == Setting::kEmptyMember;
}

int countMembers(const Reception::Party& party)
{
    return static_cast<int>(
        std::count_if(party.begin(), party.end(), [](const auto& m) { return !isEmpty(m); }));
}

using roomgeometry::floorY;
using roomgeometry::isLeftRoom;
using roomgeometry::kCorridorX;

// A roster slot's members as the save record holds them.
Reception::Party rosterEntry(const Setting& setting, int slot)
{
    // Members keep their places, gaps included, since a party may leave its first place empty.
    Reception::Party party;
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        party[m] = {setting.loadPartyMember(slot, m), setting.loadPartyMemberLevel(slot, m),
                    setting.loadPartyMemberExp(slot, m)};
    }
    return party;
}

CustomerBoard::MemberEntries boardEntries(const Reception::Party& party)
{
    CustomerBoard::MemberEntries entries{};
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        entries[m] = {party[m].kind, party[m].level, party[m].exp, 0, 0};
    }
    return entries;
}

}  // namespace

// Opens the evening: the round, the counter and the positions in roster and queue go back to their
// start, the rooms are cleared and the roster is copied. receptionFase then works from this state,
// so none of these resets may be left out on a second evening.
void Reception::startReceptionFase()
{
    setting_.setGameStatus(kStatusReception);
    round_ = Round::kRepeaters;
    counter_ = Counter::kEmpty;
    repeaterSlot_ = 0;
    queuePosition_ = 0;
    tutorialPresented_ = 0;

    phasevisibility::apply(screen_, phasevisibility::PhaseStart::kReception);
    screen_.dayWindow->updateWindow();
    screen_.owner->setPosition(kOwnerPosition);
    screen_.owner->leftStand();
    screen_.resetCommandBar();

    // Has to run before the loop below, which wipes the reservations it compares with the roster.
    warnOfDisagreeingRoster();
    // Every room is free for the night; the roster is read once, as it stood at the opening.
    for (int i = 0; i < Setting::kPartyCount; ++i) {
        // The index serves both as room number and as roster slot here, which relies on the two
        // counts agreeing.
        setting_.saveRoomReserve(i, Setting::kNoParty);
        roster_[i] = rosterEntry(setting_, i);
        exponents_[i] = setting_.loadPartyExponent(i);
    }
    flow_.innOpened();
    living_.changeLivingInterior();
    screen_.eraseDoorColor();
}

// Compares the saved reservations with the roster and only logs what does not fit; it repairs
// nothing. The first pass marks each party a room names, so a second room naming the same party is
// noticed; the second pass looks for unformed slots that still hold members.
void Reception::warnOfDisagreeingRoster() const
{
    std::array<bool, Setting::kPartyCount> named{};
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t party = setting_.loadRoomReserve(room);
        if (party == Setting::kNoParty) {
            continue;
        }
        if (!setting_.loadParty(party) || named[party]) {
            engine::Log::warn(
                "reception", "ROOM%d_RESERVE names party %d, which %s; the room is free tonight",
                room, party, named[party] ? "another room names too" : "is not formed");
        }
        named[party] = true;
    }
    for (int party = 0; party < Setting::kPartyCount; ++party) {
        if (setting_.loadParty(party) || countMembers(rosterEntry(setting_, party)) == 0) {
            continue;
        }
        engine::Log::warn("reception",
                          "PARTY%d has members but IS_PARTY%d is not set; the slot "
                          "counts as empty",
                          party, party);
    }
}

// receptionFase calls this on every step while a party waits. Only kArriving gets through, and the
// state moves on at once, so the delayed assessment is queued once per party.
void Reception::scheduleFlash()
{
    if (counter_ != Counter::kArriving) {
        return;
    }
    counter_ = Counter::kAwaitingFlash;
    // Doors still blinking for the previous party are stopped, so that during the delay no door
    // seems to be on offer to the new one.
    screen_.stopFlashDoor();
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kFlashDelay),
                                 engine::CallFunc::create([this] { flashAssessmentRoom(); })));
}

// Advances the reception by one small step and expects to be called again and again. Repeaters
// come first, roster slot by slot, then the newcomer queue is drawn and presented. While a party
// is at the counter, or a turned-away one is leaving, the call changes neither slot nor queue.
void Reception::receptionFase()
{
    if (isRepeaterCheck()) {
        if (counter_ == Counter::kTurnedAway) {
            return;
        }
        if (isPartyWaiting()) {
            scheduleFlash();
            return;
        }
        // A returning party is drawn in one call and presented in the next. The slot is not
        // advanced here, because receptDissolutionParty still needs it when the party lodges, is
        // refused or finds no room.
        if (round_ == Round::kRepeaterDrawn) {
            round_ = Round::kRepeaters;
            present(roster_[repeaterSlot_], false, kRepeaterGradeCap, exponents_[repeaterSlot_]);
            return;
        }
        // One past the last slot: the whole roster has been asked, and the next call goes on to
        // the newcomers.
        if (repeaterSlot_ == Setting::kPartyCount) {
            engine::Log::debug("end repeater check");
            round_ = Round::kQueueToDraw;
            return;
        }
        // A formed party that does not come back is dissolved straight away, which frees its slot
        // for a newcomer and moves on to the next one.
        if (setting_.loadParty(repeaterSlot_)) {
            if (drawsRepeater(repeaterSlot_)) {
                engine::Log::debug("isGenerateRepeater");
                round_ = Round::kRepeaterDrawn;
            } else {
                engine::Log::debug("not isGenerateRepeater");
                receptDissolutionParty();
            }
            return;
        }
        ++repeaterSlot_;
        return;
    }
    if (!isNewcomerRound()) {
        return;
    }
    // Drawing does not end the call, so the first newcomer can be presented in the same step.
    if (round_ == Round::kQueueToDraw) {
        round_ = Round::kNewcomers;
        if (setting_.isTutorial()) {
            drawTutorialQueue();
        } else {
            drawNewcomerQueue();
        }
    }
    if (counter_ == Counter::kTurnedAway) {
        return;
    }
    if (isPartyWaiting()) {
        scheduleFlash();
        return;
    }
    // A full roster has no slot to lodge a newcomer in, so the rest of the queue is dropped. The
    // round is set first because completeReserveAction closes the reception only in kLastParty.
    if (setting_.loadEmptyPartySlot() == Setting::kPartyCount) {
        round_ = Round::kLastParty;
        completeReserveAction();
        return;
    }
    // The queue is read through the shuffled order. After the last party the round becomes
    // kLastParty while that party is still at the counter: with five newcomers this happens when
    // the position reaches 5.
    present(queue_[queueOrder_[queuePosition_]], true, kNewcomerGradeCap, kNewcomerExponent);
    ++queuePosition_;
    if (queuePosition_ >= newcomerCount_) {
        round_ = Round::kLastParty;
    }
}

bool Reception::drawsRepeater(int slot) const
{
    const float exponent = static_cast<float>(setting_.loadPartyExponent(slot));
    engine::Log::debug("exponentRate %d", static_cast<int>(exponent));
    if (exponent >= kCertainReturn) {
        return true;
    }
    return returnChance(exponent) > engine::Random::nextFloat() * 100.0f;
}

void Reception::drawNewcomerQueue()
{
    const auto draw = [] { return engine::Random::nextFloat(); };
    // Scales the draw over two whole numbers and cuts off the fraction: 0.3 gives 5.6, thus 5
    // newcomers, and 0.7 gives 6.4, thus 6. This relies on the draw staying below 1.
    newcomerCount_ = static_cast<int>(
        static_cast<double>(draw()) * (kMaxNewcomers - kMinNewcomers + 1) + kMinNewcomers);
    queue_.fill(Party{});

    // Newcomers come at the level the chapters have reached, with the experience it begins at;
    // a stage no play reaches gives a level no experience reaches, at most.
    const std::int32_t level = static_cast<std::int32_t>(std::clamp(
        std::ceil(setting_.currentStage() / 3.0), 0.0, double{Setting::kMaxMemberLevel}));
    // Worked out in 64 bits so that the product of three levels does not overflow on the way. The
    // division is exact, as one of three neighbouring numbers is a multiple of 3. Stage 10 gives
    // level 4, and 5 * 3 * 4 * 5 / 3 = 100 experience; level 1 begins at 0.
    const std::int64_t wide = level;
    const std::int32_t exp =
        Setting::kMemberExpRange.sum(0, 5 * (wide - 1) * wide * (wide + 1) / 3);
    // Puts a member into one place of a party at the common level and experience; the places not
    // named stay as the fill above left them.
    const auto put = [&](int party, int slot, std::int32_t kind) {
        queue_[party][slot] = {kind, level, exp};
    };

    put(0, 0, draw() > 0.25f ? kBrave : kWarrior);
    put(1, 0, kLancer);
    // Three equal shares for the three mages, placed third in the party and not first.
    const double mage = draw();
    put(2, 2, mage < 1.0 / 3.0 ? kFireMage : mage < 2.0 / 3.0 ? kWaterMage : kWindMage);

    const float third = draw();
    // Half the time a bard, a quarter a witch. The last quarter goes to a priest if searchJobCount
    // finds none, otherwise to an even draw between the other two, which makes it 62.5 percent
    // bard and 37.5 percent witch.
    if (third > 0.5f) {
        put(3, 0, kBard);
    } else if (third > 0.25f) {
        put(3, 2, kWitch);
    } else if (setting_.searchJobCount(kPriest) == 0) {
        put(3, 2, kPriest);
    } else if (draw() > 0.5f) {
        put(3, 0, kBard);
    } else {
        put(3, 2, kWitch);
    }

    // A kind not yet released passes its share down the chain: a draw of 0.1 without the princess
    // is tried on the big brave, then the gladiator, then the sage. The sage has no limit on the
    // draw, so once released it takes everything left over, and the last branch is reached only
    // before that.
    const float special = draw();
    if (special < 0.25f && setting_.isReleasePrincess()) {
        put(4, 0, kPrincess);
        put(4, 1, kButler);
    } else if (special < 0.5f && setting_.isReleaseBigBrave()) {
        put(4, 0, kBigBrave);
    } else if (special < 0.75f && setting_.isReleaseGladiator()) {
        put(4, 0, kGladiator);
    } else if (setting_.isReleaseSage()) {
        put(4, 2, kSage);
    } else {
        // Merchants and travellers come at level 1 without experience, whatever level the chapters
        // have reached.
        queue_[4][0] = {draw() > 0.5f ? kMerchant : kTraveller, 1, 0};
    }
    // With five newcomers the sixth is drawn up but never presented.
    queue_[5][0] = {newcomerCount_ == kMaxNewcomers && draw() > 0.5f ? kMerchant : kTraveller, 1,
                    0};

    for (int i = 0; i < kQueueSize; ++i) {
        queueOrder_[i] = i;
    }
    // Swaps only among the first newcomerCount_ entries, so each presented party comes exactly
    // once and, with five newcomers, entry 5 keeps its place beyond the end.
    for (int i = 0; i < newcomerCount_; ++i) {
        const int j = static_cast<int>(draw() * static_cast<float>(newcomerCount_));
        std::swap(queueOrder_[i], queueOrder_[j]);
    }
}

// The guided day's two parties come in fixed order, unshuffled, because present() gives the first
// a wish of 0 and any later one kTutorialLaterGrade by position, not by level.
void Reception::drawTutorialQueue()
{
    newcomerCount_ = kTutorialNewcomers;
    queue_.fill(Party{});
    queue_[0][0] = {kWarrior, 2, 0};
    queue_[1][0] = {kBrave, 13, 0};
    for (int i = 0; i < kQueueSize; ++i) {
        queueOrder_[i] = i;
    }
}

// Brings a party to the counter: works out its wish, fills the board and lines up the walkers. The
// party is copied into currentParty_, from which decideLodging later saves it, so it survives the
// dissolving of a repeater's old slot.
void Reception::present(const Party& party, bool newcomer, std::int32_t cap, std::int32_t exponent)
{
    currentParty_ = party;
    memberCount_ = countMembers(party);

    if (newcomer && setting_.isTutorial()) {
        wishGrade_ = tutorialPresented_ == 0 ? 0 : kTutorialLaterGrade;
        requiredRoomGrade_ = wishGrade_;
        ++tutorialPresented_;
        engine::Log::debug("requireRoomGrade %d", requiredRoomGrade_);
    } else {
        wishGrade_ = 0;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            if (isEmpty(party[m])) {
                continue;
            }
            // The most demanding member decides: a level 5 brave (9) with a level 5 lancer (5)
            // wishes for 9.
            wishGrade_ = std::max(wishGrade_, party[m].level + unitBonus(party[m].kind));
            if (newcomer) {
                engine::Log::debug("MEMBER %d LEVEL %d", m, party[m].level);
            }
        }
        // Takes 0, 1 or 2 off the wish and then applies the cap: a wish of 9 requires 7 to 9,
        // while a repeater's wish of 25 always ends at 20. wishGrade_ itself stays uncapped, and
        // matchValue measures the room against it.
        requiredRoomGrade_ = std::min(
            wishGrade_ - static_cast<std::int32_t>(engine::Random::nextFloat() * 3.0f), cap);
    }

    screen_.customerBoard->settingCutomerInfo(memberCount_, boardEntries(party), exponent);
    screen_.customerBoard->setVisible(true);
    screen_.refuseButton->setVisible(false);
    screen_.refuseButton->setPosition(0.0f, 108.0f);

    // Counts the real members so far, so gaps close up: a party whose only member is in the third
    // place stands at x = 360, not at 200.
    int before = 0;
    for (int k = 0; k < Setting::kMemberCount; ++k) {
        BattleCharacter* walker = screen_.arrivingParty[k].get();
        walker->changeCharacter(party[k].kind, 1);
        walker->rightStand();
        walker->setPosition(kCounterFirstX - kWalkerStep * static_cast<float>(before), kCounterY);
        walker->setVisible(!isEmpty(party[k]));
        if (!isEmpty(party[k])) {
            ++before;
        }
    }
    startAllocateNewParty();
}

// kArriving is what lets scheduleFlash start the delay for this party. Clearing the selection
// makes the first tap on a door a preview again, even on the door the last party took.
void Reception::startAllocateNewParty()
{
    SoundManager::sharedInstance()->soundRun();
    counter_ = Counter::kArriving;
    selectedRoom_ = kNoRoom;
}

// Compares the free rooms with the waiting party's requirement and sets the doors that fit
// blinking. If none fits, the party is turned away without the player doing anything.
void Reception::flashAssessmentRoom()
{
    const bool tutorial = setting_.isTutorial();
    counter_ = Counter::kRoomsOffered;
    bool anyOffered = false;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        if (setting_.loadRoomReserve(room) != Setting::kNoParty) {
            continue;
        }
        // In the tutorial the room's grade does not count: only the lesson's room is offered, and
        // only to the party that requires 0, so the second one always finds nothing.
        const bool offered = tutorial ? room == kTutorialRoom && requiredRoomGrade_ == 0
                                      : setting_.assessmentRoomGrade(room) >= requiredRoomGrade_;
        if (!offered) {
            screen_.stopFlashDoor(room);
            continue;
        }
        if (tutorial) {
            flow_.tutorial().fingertipControl(kHandAtRoom3);
        }
        screen_.flashDoor(room);
        anyOffered = true;
    }
    if (anyOffered) {
        screen_.refuseButton->setVisible(!tutorial);
        return;
    }
    // This state keeps receptionFase from bringing the next party until the bubble's sequence ends
    // in completeReserveAction.
    counter_ = Counter::kTurnedAway;
    screen_.refuseButton->setVisible(false);
    showQuitWindow();
    // A repeater that finds no room is struck from the roster, and its slot becomes free.
    receptDissolutionParty();
}

void Reception::showQuitWindow()
{
    // Indexed by the number of members, so it needs one entry more than a party has places; one
    // member gives 550 and three give 350.
    constexpr float kBubbleY[] = {550.0f, 550.0f, 450.0f, 350.0f, 250.0f};
    const float y = kBubbleY[std::clamp(memberCount_, 0, Setting::kMemberCount)];
    engine::Sprite* bubble = screen_.quitMessage.get();
    bubble->setPosition(kQuitBubbleX, y);
    SoundManager::sharedInstance()->soundWindow();
    // A sequence left over from an earlier bubble would otherwise call completeReserveAction a
    // second time.
    bubble->stopAllActions();
    bubble->runAction(engine::Sequence::create(
        engine::Show::create(), engine::DelayTime::create(kQuitBubbleTime), engine::Hide::create(),
        engine::CallFunc::create([this] { quitAction(); }),
        engine::DelayTime::create(kQuitLeaveTime),
        engine::CallFunc::create([this] { completeReserveAction(); })));
    if (setting_.isTutorial()) {
        TutorialWindow* window = screen_.tutorialWindow.get();
        layer_.runAction(engine::CallFunc::create([window] { window->openTutorial8(); }));
    }
}

// Only clears the screen; the reception's state changes later, when the same sequence reaches
// completeReserveAction.
void Reception::quitAction()
{
    SoundManager::sharedInstance()->soundRun();
    for (const auto& walker : screen_.arrivingParty) {
        walker->setVisible(false);
    }
    screen_.customerBoard->setVisible(false);
}

// Removes the current repeater's old slot from the roster and steps to the next. It does nothing
// in the newcomer rounds, as newcomers hold no slot before they lodge, so callers need not tell
// the two apart.
void Reception::receptDissolutionParty()
{
    if (!isRepeaterCheck()) {
        return;
    }
    setting_.dissolutionParty(repeaterSlot_);
    ++repeaterSlot_;
}

// The common end for every party, whether lodged, refused or without a room. Before the last party
// it empties the counter so that receptionFase can bring the next one; after the last it leads on
// to closing.
void Reception::completeReserveAction()
{
    if (isRepeaterCheck() || round_ == Round::kQueueToDraw || round_ == Round::kNewcomers) {
        // Needed after a lodging, since actReserveRoom has switched the status to room guiding.
        setting_.setGameStatus(kStatusReception);
        counter_ = Counter::kEmpty;
        return;
    }
    if (round_ != Round::kLastParty) {
        return;
    }
    if (setting_.isTutorial()) {
        flow_.tutorial().fingertipControl(kHandAtCloseButton);
    }
    screen_.stopFlashDoor();
    flow_.toClosing();
}

// A neutral match of 0 gives 50 and each point counts 5: 4 gives 70, 8 and more stop at 90, and
// -10 and less at 0.
std::int32_t Reception::culcSatisfaction(std::int32_t match)
{
    return std::clamp(50 + 5 * match, 0, 90);
}

std::int32_t Reception::priceSettingToSatisfaction(int room) const
{
    // One entry per price step, from 3 for step 0 down to -2 for step 5, so a room can make up for
    // its grade with its price.
    constexpr std::int32_t kPricePoints[Setting::kPriceIndexCount] = {3, 2, 1, 0, -1, -2};
    return kPricePoints[setting_.loadRoomPriceIndex(room)];
}

// Room grade against the party's full wish, adjusted for beds and price. Grade 12 for a wish of 9
// with unmade beds at price step 1 gives 12 - 9 - 1 + 2 = 4. Satisfaction and the change of the
// exponent both come from this value.
std::int32_t Reception::matchValue(int room) const
{
    const std::int32_t bedPenalty = screen_.rooms.at(room)->isBedsUnmade() ? -1 : 0;
    return setting_.getRoomGrade(room) - wishGrade_ + bedPenalty + priceSettingToSatisfaction(room);
}

// Works in two taps: the first on a door selects the room, shows the expected satisfaction and
// moves the party in front of it; a second on the same door lodges the party. Tapping another
// fitting door just moves the preview.
void Reception::tapDoor(int room)
{
    assert(room >= 0 && room < Setting::kRoomCount);
    // Doors can be tapped whether or not they blink, so the conditions of the offer are tested
    // again here.
    if (!isPartyWaiting() || !areRoomsOffered() ||
        setting_.loadRoomReserve(room) != Setting::kNoParty ||
        setting_.assessmentRoomGrade(room) < requiredRoomGrade_) {
        return;
    }
    if (selectedRoom_ == room) {
        if (setting_.isTutorial()) {
            flow_.tutorial().hideTutorialWindow();
            flow_.tutorial().hideFingertip();
        }
        decideLodging();
        return;
    }
    SoundManager::sharedInstance()->soundTap1();
    selectedRoom_ = room;
    screen_.customerBoard->setSatisfaction(culcSatisfaction(matchValue(room)));
    const bool left = isLeftRoom(room);
    const float firstX = left ? kLeftLineFirstX : kRightLineFirstX;
    // The line grows away from the door towards the middle of the screen: from 120 rightwards at a
    // left room, from 520 leftwards at a right one, with the first member nearest the door.
    const float step = left ? kWalkerStep : -kWalkerStep;
    int before = 0;
    for (int k = 0; k < Setting::kMemberCount; ++k) {
        BattleCharacter* walker = screen_.arrivingParty[k].get();
        walker->setPosition(firstX + step * static_cast<float>(before), floorY(room));
        if (left) {
            walker->leftStand();
        } else {
            walker->rightStand();
        }
        if (!isEmpty(currentParty_[k])) {
            ++before;
        }
    }
}

void Reception::decideLodging()
{
    // A repeater leaves its old slot and moves into the new one in the same commit as the
    // room, the status and the payment, so that a kill leaves the roster whole.
    const Setting::Transaction lodging;
    const int room = selectedRoom_;
    // Goes before the search for an empty slot: with a full roster, a repeater can only move into
    // the slot it has just given up.
    receptDissolutionParty();
    if (room == kNoRoom || setting_.loadRoomReserve(room) != Setting::kNoParty) {
        return;
    }
    screen_.refuseButton->setVisible(false);
    screen_.customerBoard->setVisible(false);
    // kPartyCount as a result means that no slot is free.
    const int slot = setting_.loadEmptyPartySlot();
    if (slot == Setting::kPartyCount) {
        engine::Log::debug("emptyPatySlot error");
        return;
    }
    setting_.formationParty(slot);
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        const Member& member = currentParty_[m];
        setting_.savePartyMember(slot, m, member.kind);
        setting_.savePartyMemberLevel(slot, m, member.level);
        engine::Log::debug("savePartyMemberExp %d", member.exp);
        setting_.savePartyMemberExp(slot, m, member.exp);
    }
    // One match value feeds both records below. The exponent takes it with its sign, so a poor
    // match lowers the party's chance of coming back on a later day.
    const std::int32_t match = matchValue(room);
    setting_.savePartySatisfaction(slot, culcSatisfaction(match));
    setting_.addPartyExponent(slot, match);
    actReserveRoom(room);
    // From now on flashAssessmentRoom and tapDoor pass over this room, because it no longer holds
    // kNoParty.
    setting_.saveRoomReserve(room, slot);
    screen_.changeDoorColor(setting_, room);
    setting_.addGold(setting_.getRoomPrice(room));
    screen_.goldWindow->updateWindow();
}

// Plays the walk into the room. It saves nothing but the status; slot, reservation and payment
// belong to decideLodging.
void Reception::actReserveRoom(int room)
{
    setting_.setGameStatus(kStatusRoomGuiding);
    SoundManager::sharedInstance()->soundRoom();
    const bool left = isLeftRoom(room);
    const float step = left ? -kWalkerStep : kWalkerStep;
    for (const auto& walker : screen_.arrivingParty) {
        if (left) {
            walker->leftWalk();
        } else {
            walker->rightWalk();
        }
    }
    screen_.stopFlashDoor(room);

    engine::MenuItem* door = screen_.doorItems.at(room).get();
    door->stopAllActions();
    // The callback at the end takes the reception out of room guiding, so stopping the door's
    // actions midway would leave the next party waiting for good.
    door->runAction(engine::Sequence::create(
        engine::Hide::create(), engine::DelayTime::create(kRoomDoorOpenTime),
        engine::Show::create(), engine::CallFunc::create([this] { completeReserveAction(); })));

    // The walkers go in nearest first and end beyond the screen edge on the door's side.
    const float y = floorY(room);
    int emptyBefore = 0;
    for (int k = 0; k < Setting::kMemberCount; ++k) {
        // The count of empty places closes the gaps as in the waiting line: a lone member in the
        // third place goes 9 - 2 + 2 = 9 steps, like a first member. A full party goes 9, 8, 7 and
        // 6 steps from the corridor, so everyone covers the same distance and the spacing holds.
        const float steps = static_cast<float>(9 - k + emptyBefore);
        screen_.arrivingParty[k]->runAction(
            engine::MoveTo::create(kRoomWalkTime, engine::Vec2(kCorridorX + steps * step, y)));
        if (isEmpty(currentParty_[k])) {
            ++emptyBefore;
        }
    }
}

// Sends the party away at the player's wish; a repeater loses its place in the roster as well. The
// next party can come only after the delay, when completeReserveAction empties the counter.
void Reception::tapRefuse()
{
    SoundManager::sharedInstance()->soundRun();
    receptDissolutionParty();
    // The party counts as waiting until the next one comes, but no door takes it any more.
    if (isPartyWaiting()) {
        // scheduleFlash ignores this state, so no new assessment starts for the party that is
        // leaving.
        counter_ = Counter::kRefused;
    }
    screen_.refuseButton->setVisible(false);
    for (const auto& walker : screen_.arrivingParty) {
        walker->setVisible(false);
    }
    screen_.customerBoard->setVisible(false);
    layer_.runAction(
        engine::Sequence::create(engine::DelayTime::create(kRefuseDelay),
                                 engine::CallFunc::create([this] { completeReserveAction(); })));
}
