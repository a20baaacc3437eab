// The save record: its keys, the load at start, the write-through writers and the roster.
#include "game/save/Setting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/UserDefault.h"

namespace {

// Keeps the game's progress in record_, an in-memory copy of the key-value store that one shared
// Setting fills once at start. Loading takes raw values with no range check; the load… readers
// check them on each read, so a damaged save is tolerated without being rewritten. The save…
// writers change field and store together, and the add… methods saturate a sum before saving it
// the same way. Roster methods are built on those readers and writers, and heldValue() reaches the
// same readers by key name. The purchase tallies at the end bypass record_ and work on the store
// alone.
Setting* sharedSetting = nullptr;

// These strings are the names the values are stored under, so their exact spelling is part of the
// save format. With a changed letter, loadAll() would miss the stored value and quietly take the
// default.
constexpr char kGameStatusKey[] = "GAME_STATUS";
constexpr char kPlayCountKey[] = "PLAY_COUNT";
constexpr char kFirstPlayKey[] = "IS_FIRST_PLAY";
constexpr char kReviewKey[] = "IS_WRITED_REVIEW";
constexpr char kTwitKey[] = "IS_WRITED_TWIT";
constexpr char kTutorialKey[] = "IS_TUTORIAL";
constexpr char kDayKey[] = "DAY";
constexpr char kGoldKey[] = "GOLD";
constexpr char kFirstChallengeKey[] = "IS_FIRST_CHALLENGE";
constexpr char kCurrentStageKey[] = "CURRENT_STAGE";
constexpr char kReleaseStageKey[] = "RELEASE_STAGE";
constexpr char kSpokenStoryKey[] = "SPOKEN_SOTRY";
constexpr char kGameLevelKey[] = "GAME_LEVEL";
constexpr char kSelectedGameModeKey[] = "IS_SELECTRD_GAME_MODE";
constexpr char kLivingGradeKey[] = "LIVING_INTERIOR_GRADE";
constexpr char kBigBraveKey[] = "RELEASE_BIG_BRAVE";
constexpr char kSageKey[] = "RELEASE_SAGE";
constexpr char kGladiatorKey[] = "RELEASE_GLADIATOR";
constexpr char kPrincessKey[] = "RELEASE_PRINCESS";
// Unlike the keys above it, this one has no field in record_: saveGameClearFlag() writes it
// straight to the store, and loadAll() and heldValue() don't cover it.
constexpr char kGameClearedKey[] = "IS_GAME_CLEARED";

// Formats for formatKey(). Where there are two indices the outer one comes first, so party 2,
// member 1 gives "PARTY2_MEMBER1_EXP".
constexpr char kItemCountKey[] = "ITEM_COUNT%d";
constexpr char kCheckMonsterKey[] = "CHECK_MONSTER%d";
constexpr char kInteriorKey[] = "ROOM%d_INTERIOR%d";
constexpr char kPriceIndexKey[] = "ROOM%d_PRICE_INDEX";
constexpr char kPartyKey[] = "IS_PARTY%d";
constexpr char kMemberKey[] = "PARTY%d_MEMBER%d";
constexpr char kMemberLevelKey[] = "PARTY%d_MEMBER%d_LEVEL";
constexpr char kMemberExpKey[] = "PARTY%d_MEMBER%d_EXP";
constexpr char kSatisfactionKey[] = "PARTY%d_SATISFACTION";
constexpr char kExponentKey[] = "PARTY%d_EXPONENT";
constexpr char kReserveKey[] = "ROOM%d_RESERVE";
// The two purchase tallies per tier are read from the store each time they are needed and are not
// mirrored in record_.
constexpr char kPurchaseReceivedKey[] = "GOLD_TIER%d_RECEIVED";
constexpr char kPurchaseCreditedKey[] = "GOLD_TIER%d_CREDITED";

// By tool kind: door, cannon, summon, magician, soldier, trap.
constexpr const char* kToolLevelKey[kToolKindCount] = {"DOOR_LEVEL",         "CANNON_LEVEL",
                                                       "SUMMON_LEVEL",       "TOOL_MAGICIAN_LEVEL",
                                                       "TOOL_SOLDIER_LEVEL", "TRAP_LEVEL"};
// The tool keys are read in the order the save has always listed them.
constexpr int kToolLoadOrder[kToolKindCount] = {0, 1, 2, 5, 3, 4};

constexpr std::int32_t kDefaultToolLevel = 1;
// Serves both as the value of a missing level and as the lowest level loadPartyMemberLevel()
// accepts.
constexpr std::int32_t kDefaultMemberLevel = 1;

// Keys take decimal indices without leading zeros; a format without "%d" ignores them.
std::string formatKey(const char* format, int first = 0, int second = 0)
{
    // Large enough for the longest format even with two 11-character integers:
    // "PARTY%d_MEMBER%d_LEVEL" then takes 40 characters and the terminator. A longer format must
    // be checked against this size, because snprintf would cut the key short and distinct keys
    // could become one.
    char text[48];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

}  // namespace

Setting* Setting::create()
{
    return engine::createObject<Setting>();
}

// The result of create() is not used, because init() itself puts the new object into
// sharedSetting. If init() fails before that point, this returns null and the next call tries
// again.
Setting* Setting::sharedInstance()
{
    if (sharedSetting == nullptr) {
        create();
    }
    return sharedSetting;
}

// Refills the existing object instead of making a new one, so pointers already handed out stay
// valid and see the reloaded values. Clearing reported_ lets a bad value be warned about again
// after the reload.
Setting* Setting::reloadForTesting()
{
    Setting* setting = sharedInstance();
    setting->record_ = Record{};
    setting->reported_.clear();
    setting->loadAll();
    return setting;
}

bool Setting::init()
{
    if (!Node::init()) {
        return false;
    }
    // The singleton keeps its own reference, so it lives on whether or not a parent holds it.
    retain();
    // The new reference is taken before the old one is dropped. If init() runs again on the object
    // that is already shared, releasing first could bring its count to zero and destroy it in the
    // middle of its own init().
    if (sharedSetting != nullptr) {
        sharedSetting->release();
    }
    sharedSetting = this;
    loadAll();
    return true;
}

// Copies each stored value as it stands, with the default for a missing key. Values out of range
// are kept here on purpose of the readers' design: only reading them through the load… methods
// replaces them, so the store is left untouched until something is saved.
void Setting::loadAll()
{
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    Record& r = record_;

    // The default 2 is kStatusStory, so a save without a status continues in the story phase.
    r.gameStatus = store.getIntegerForKey(kGameStatusKey, 2);
    r.playCount = store.getIntegerForKey(kPlayCountKey, 0);
    r.firstPlay = store.getBoolForKey(kFirstPlayKey, true);
    r.reviewWritten = store.getBoolForKey(kReviewKey, false);
    r.tweetWritten = store.getBoolForKey(kTwitKey, false);
    r.tutorial = store.getBoolForKey(kTutorialKey, true);
    r.day = store.getIntegerForKey(kDayKey, 0);
    r.gold = store.getIntegerForKey(kGoldKey, kStartingGold);
    for (int kind : kToolLoadOrder) {
        r.toolLevel[kind] = store.getIntegerForKey(kToolLevelKey[kind], kDefaultToolLevel);
    }
    r.firstChallenge = store.getBoolForKey(kFirstChallengeKey, true);
    r.currentStage = store.getIntegerForKey(kCurrentStageKey, 0);
    r.releaseStage = store.getIntegerForKey(kReleaseStageKey, 1);
    r.spokenStory = store.getIntegerForKey(kSpokenStoryKey, 0);
    r.gameLevel = store.getIntegerForKey(kGameLevelKey, 0);
    r.gameModeSelected = store.getBoolForKey(kSelectedGameModeKey, false);

    for (int item = 0; item < kItemSlotCount; ++item) {
        r.itemCount[item] = store.getIntegerForKey(formatKey(kItemCountKey, item), 0);
    }
    for (int kind = 0; kind < kMonsterKindCount; ++kind) {
        r.monsterSeen[kind] = store.getBoolForKey(formatKey(kCheckMonsterKey, kind), false);
    }
    for (int room = 0; room < kRoomCount; ++room) {
        for (int slot = 0; slot < kInteriorSlotCount; ++slot) {
            r.interiorGrade[room][slot] =
                store.getIntegerForKey(formatKey(kInteriorKey, room, slot), 0);
        }
    }
    r.livingGrade = store.getIntegerForKey(kLivingGradeKey, 0);
    for (int room = 0; room < kRoomCount; ++room) {
        r.priceIndex[room] =
            store.getIntegerForKey(formatKey(kPriceIndexKey, room), kDefaultPriceIndex);
        engine::Log::debug("ROOM_PRICE_INDEX %d", r.priceIndex[room]);
    }
    for (int party = 0; party < kPartyCount; ++party) {
        r.partyFormed[party] = store.getBoolForKey(formatKey(kPartyKey, party), false);
    }
    for (int party = 0; party < kPartyCount; ++party) {
        for (int member = 0; member < kMemberCount; ++member) {
            r.member[party][member] =
                store.getIntegerForKey(formatKey(kMemberKey, party, member), kEmptyMember);
        }
    }
    for (int party = 0; party < kPartyCount; ++party) {
        for (int member = 0; member < kMemberCount; ++member) {
            r.memberLevel[party][member] = store.getIntegerForKey(
                formatKey(kMemberLevelKey, party, member), kDefaultMemberLevel);
        }
    }
    for (int party = 0; party < kPartyCount; ++party) {
        for (int member = 0; member < kMemberCount; ++member) {
            r.memberExp[party][member] =
                store.getIntegerForKey(formatKey(kMemberExpKey, party, member), 0);
        }
    }
    for (int party = 0; party < kPartyCount; ++party) {
        r.partySatisfaction[party] = store.getIntegerForKey(formatKey(kSatisfactionKey, party), 0);
    }
    for (int party = 0; party < kPartyCount; ++party) {
        r.partyExponent[party] =
            store.getIntegerForKey(formatKey(kExponentKey, party), kDefaultExponent);
    }
    for (int room = 0; room < kRoomCount; ++room) {
        r.roomReserve[room] = store.getIntegerForKey(formatKey(kReserveKey, room), kNoParty);
    }
    r.bigBraveReleased = store.getBoolForKey(kBigBraveKey, false);
    r.sageReleased = store.getBoolForKey(kSageKey, false);
    r.gladiatorReleased = store.getBoolForKey(kGladiatorKey, false);
    r.princessReleased = store.getBoolForKey(kPrincessKey, false);
}

// Guards the array accesses of the indexed readers and writers. A bad index is logged as an error
// and the caller falls back to a default or skips the write; room 8 of eight, for example, is
// reported as outside 0-7.
bool Setting::validIndex(int index, int count, const char* what)
{
    if (index >= 0 && index < count) {
        return true;
    }
    engine::Log::error("save", "%s index %d outside 0-%d; ignored", what, index, count - 1);
    return false;
}

// Returns the value when it lies within low to high, both included, and the fallback otherwise.
// Neither the field nor the store is corrected, so the same bad value is replaced on every read
// until a writer overwrites it.
std::int32_t Setting::checkedValue(std::int32_t value, std::int32_t low, std::int32_t high,
                                   std::int32_t fallback, const char* keyFormat, int first,
                                   int second) const
{
    if (value >= low && value <= high) {
        return value;
    }
    std::string key = formatKey(keyFormat, first, second);
    // insert() reports true only for a key not yet in the set, so a value read many times is
    // warned about once. saveInt() removes the key again, which makes a later bad value of the
    // same key count as new.
    if (reported_.insert(key).second) {
        engine::Log::warn("save", "%s holds %d, outside %d-%d; read as %d", key.c_str(), value, low,
                          high, fallback);
    }
    return fallback;
}

std::int32_t Setting::nearestInRange(std::int32_t value, Range range, const char* keyFormat,
                                     int index) const
{
    // Any value not above the range picks the low end here, including one that is inside it. That
    // does no harm, since checkedValue() returns an in-range value itself and ignores the
    // fallback.
    const std::int32_t nearest = value > range.high ? range.high : range.low;
    return checkedValue(value, range.low, range.high, nearest, keyFormat, index);
}

// The one path by which integer fields of record_ are saved. Field and key must name the same
// value; a mismatched pair would leave memory and store disagreeing until the next load. The value
// is not range-checked here, as that happens on reading. Each call asks for a flush, and callers
// that need several writes kept together hold a Transaction around them.
void Setting::saveInt(std::int32_t& field, const std::string& key, std::int32_t value)
{
    field = value;
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    store.setIntegerForKey(key, value);
    store.flush();
    reported_.erase(key);
}

// Works like saveInt(), but leaves reported_ alone: a flag has no range, so no warning is ever
// recorded for one.
void Setting::saveBool(bool& field, const std::string& key, bool value)
{
    field = value;
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    store.setBoolForKey(key, value);
    store.flush();
}

// Indexed loads

std::int32_t Setting::loadItemCount(int item) const
{
    if (!validIndex(item, kItemSlotCount, "item")) {
        return 0;
    }
    // Counts multiply damage, charge times and chances.
    return nearestInRange(record_.itemCount[item], kItemCountRange, kItemCountKey, item);
}

std::int32_t Setting::loadBattleToolsLevel(int kind) const
{
    // Unlike the other indexed readers this one answers a bad kind without logging it. The 0 it
    // returns lies below the lowest level, so it can't be mistaken for the level of a real tool.
    if (kind < 0 || kind >= kToolKindCount) {
        return 0;
    }
    // Above the highest level, the highest is the nearest reading and keeps the player's
    // progress; below the lowest there is no progress to keep.
    const std::int32_t stored = record_.toolLevel[kind];
    const std::int32_t fallback = stored > kMaxToolLevel ? kMaxToolLevel : kDefaultToolLevel;
    return checkedValue(stored, 1, kMaxToolLevel, fallback, kToolLevelKey[kind]);
}

std::int32_t Setting::loadRoomPriceIndex(int room) const
{
    if (!validIndex(room, kRoomCount, "room")) {
        return kDefaultPriceIndex;
    }
    // An index beyond either end reads as the default price and not as the nearest one, in
    // contrast to the counts and satisfaction that go through nearestInRange().
    return checkedValue(record_.priceIndex[room], 0, kPriceIndexCount - 1, kDefaultPriceIndex,
                        kPriceIndexKey, room);
}

std::int32_t Setting::loadInteriorGrade(int room, int slot) const
{
    // The checks run in order and stop at the first failure, so when both indices are bad only the
    // room is logged. The same holds for the party and member pairs below.
    if (!validIndex(room, kRoomCount, "room") ||
        !validIndex(slot, kInteriorSlotCount, "interior slot")) {
        return 0;
    }
    return checkedValue(record_.interiorGrade[room][slot], 0, kMaxGrade, 0, kInteriorKey, room,
                        slot);
}

std::int32_t Setting::loadLivingInteriorGrade() const
{
    return checkedValue(record_.livingGrade, 0, kMaxGrade, 0, kLivingGradeKey);
}

std::int32_t Setting::loadPartyMember(int party, int member) const
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return kEmptyMember;
    }
    return checkedValue(record_.member[party][member], 0, kUnitKindCount - 1, kEmptyMember,
                        kMemberKey, party, member);
}

std::int32_t Setting::loadPartyMemberLevel(int party, int member) const
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return kDefaultMemberLevel;
    }
    // Like a tool level: above the highest the highest keeps the progress.
    const std::int32_t stored = record_.memberLevel[party][member];
    const std::int32_t fallback = stored > kMaxMemberLevel ? kMaxMemberLevel : kDefaultMemberLevel;
    return checkedValue(stored, kDefaultMemberLevel, kMaxMemberLevel, fallback, kMemberLevelKey,
                        party, member);
}

std::int32_t Setting::loadPartyMemberExp(int party, int member) const
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return 0;
    }
    // Experience is handed out exactly as stored, with no range check; addPartyMemberExp()
    // therefore also starts from the raw field.
    return record_.memberExp[party][member];
}

std::int32_t Setting::loadPartySatisfaction(int party) const
{
    if (!validIndex(party, kPartyCount, "party")) {
        return 0;
    }
    return nearestInRange(record_.partySatisfaction[party], kSatisfactionRange, kSatisfactionKey,
                          party);
}

std::int32_t Setting::loadPartyExponent(int party) const
{
    if (!validIndex(party, kPartyCount, "party")) {
        return kDefaultExponent;
    }
    return nearestInRange(record_.partyExponent[party], kExponentRange, kExponentKey, party);
}

bool Setting::loadParty(int party) const
{
    if (!validIndex(party, kPartyCount, "party")) {
        return false;
    }
    return record_.partyFormed[party];
}

std::int32_t Setting::loadRoomReserve(int room) const
{
    if (!validIndex(room, kRoomCount, "room")) {
        return kNoParty;
    }
    // kNoParty is the top of the accepted range, so an unreserved room passes the check without a
    // warning, and a damaged reservation reads as unreserved.
    return checkedValue(record_.roomReserve[room], 0, kNoParty, kNoParty, kReserveKey, room);
}

bool Setting::loadCheckMonster(int kind) const
{
    if (!validIndex(kind, kMonsterKindCount, "monster kind")) {
        return false;
    }
    return record_.monsterSeen[kind];
}

// Writers

void Setting::setGameStatus(std::int32_t status)
{
    saveInt(record_.gameStatus, kGameStatusKey, status);
}

void Setting::savePlayCount()
{
    // Takes no argument: each call counts one more play. The sum stops at the top of
    // kPlayCountRange, so the counter can't wrap to a negative number.
    saveInt(record_.playCount, kPlayCountKey, kPlayCountRange.sum(record_.playCount, 1));
}

void Setting::saveFirstPlayFlag(bool flag)
{
    saveBool(record_.firstPlay, kFirstPlayKey, flag);
}

void Setting::saveReviewFlag(bool flag)
{
    saveBool(record_.reviewWritten, kReviewKey, flag);
}

void Setting::saveTwitFlag(bool flag)
{
    saveBool(record_.tweetWritten, kTwitKey, flag);
}

void Setting::saveTutorialFlag(bool flag)
{
    saveBool(record_.tutorial, kTutorialKey, flag);
}

void Setting::saveDay(std::int32_t day)
{
    saveInt(record_.day, kDayKey, day);
}

void Setting::saveGold(std::int32_t gold)
{
    // Replaces the gold with the given amount without clamping it. To change it by an amount, use
    // addGold(), which keeps the result inside kGoldRange.
    saveInt(record_.gold, kGoldKey, gold);
}

void Setting::saveFirstChallenge(bool flag)
{
    saveBool(record_.firstChallenge, kFirstChallengeKey, flag);
}

void Setting::saveCurrentStage(std::int32_t stage)
{
    saveInt(record_.currentStage, kCurrentStageKey, stage);
}

void Setting::saveReleaseStage(std::int32_t stage)
{
    saveInt(record_.releaseStage, kReleaseStageKey, stage);
}

void Setting::saveSpokenStory(std::int32_t stage)
{
    saveInt(record_.spokenStory, kSpokenStoryKey, stage);
}

void Setting::saveGameClearFlag(bool flag)
{
    // There is no field to update, so the flag goes directly to the store with its own flush.
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    store.setBoolForKey(kGameClearedKey, flag);
    store.flush();
}

void Setting::saveGameLevel(std::int32_t level)
{
    saveInt(record_.gameLevel, kGameLevelKey, level);
}

void Setting::saveSelectedGameModeFlag(bool flag)
{
    saveBool(record_.gameModeSelected, kSelectedGameModeKey, flag);
}

void Setting::saveItemCount(int item, std::int32_t count)
{
    if (!validIndex(item, kItemSlotCount, "item")) {
        return;
    }
    saveInt(record_.itemCount[item], formatKey(kItemCountKey, item), count);
}

void Setting::saveBattleToolsLevel(int kind, std::int32_t level)
{
    // A bad kind is dropped silently, matching loadBattleToolsLevel().
    if (kind < 0 || kind >= kToolKindCount) {
        return;
    }
    saveInt(record_.toolLevel[kind], kToolLevelKey[kind], level);
}

void Setting::saveRoomPriceIndex(int room, std::int32_t index)
{
    if (!validIndex(room, kRoomCount, "room")) {
        return;
    }
    saveInt(record_.priceIndex[room], formatKey(kPriceIndexKey, room), index);
}

void Setting::saveInteriorGrade(int room, int slot, std::int32_t grade)
{
    if (!validIndex(room, kRoomCount, "room") ||
        !validIndex(slot, kInteriorSlotCount, "interior slot")) {
        return;
    }
    saveInt(record_.interiorGrade[room][slot], formatKey(kInteriorKey, room, slot), grade);
}

void Setting::saveLivingInteriorGrade(std::int32_t grade)
{
    saveInt(record_.livingGrade, kLivingGradeKey, grade);
}

void Setting::savePartyMember(int party, int member, std::int32_t kind)
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return;
    }
    saveInt(record_.member[party][member], formatKey(kMemberKey, party, member), kind);
}

void Setting::savePartyMemberLevel(int party, int member, std::int32_t level)
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return;
    }
    saveInt(record_.memberLevel[party][member], formatKey(kMemberLevelKey, party, member), level);
}

void Setting::savePartyMemberExp(int party, int member, std::int32_t exp)
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return;
    }
    saveInt(record_.memberExp[party][member], formatKey(kMemberExpKey, party, member), exp);
}

void Setting::savePartySatisfaction(int party, std::int32_t value)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    saveInt(record_.partySatisfaction[party], formatKey(kSatisfactionKey, party), value);
}

void Setting::savePartyExponent(int party, std::int32_t value)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    saveInt(record_.partyExponent[party], formatKey(kExponentKey, party), value);
}

void Setting::saveRoomReserve(int room, std::int32_t party)
{
    if (!validIndex(room, kRoomCount, "room")) {
        return;
    }
    saveInt(record_.roomReserve[room], formatKey(kReserveKey, room), party);
}

void Setting::saveCheckMonster(int kind, bool seen)
{
    if (!validIndex(kind, kMonsterKindCount, "monster kind")) {
        return;
    }
    saveBool(record_.monsterSeen[kind], formatKey(kCheckMonsterKey, kind), seen);
}

void Setting::saveReleaseBigBraveFlag(bool flag)
{
    saveBool(record_.bigBraveReleased, kBigBraveKey, flag);
}

void Setting::saveReleaseSageFlag(bool flag)
{
    saveBool(record_.sageReleased, kSageKey, flag);
}

void Setting::saveReleaseGladiatorFlag(bool flag)
{
    saveBool(record_.gladiatorReleased, kGladiatorKey, flag);
}

void Setting::saveReleasePrincessFlag(bool flag)
{
    saveBool(record_.princessReleased, kPrincessKey, flag);
}

// Sums

std::int32_t Setting::Range::sum(std::int64_t value, std::int64_t amount) const
{
    // Beyond twice the 32-bit span every amount saturates alike; clamped there, the sum cannot
    // leave 64 bits.
    constexpr std::int64_t kSpan = std::int64_t{1} << 33;
    // Both parts are limited to plus or minus 2^33 before they are added. Adding 10^18 to 100
    // gives 100 + 8589934592, which the next line cuts to the top of the range just as the exact
    // sum would be. Any 32-bit value passes the first clamp unchanged, so ordinary sums are exact.
    const std::int64_t total = std::clamp(value, -kSpan, kSpan) + std::clamp(amount, -kSpan, kSpan);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, low, high));
}

std::int32_t Setting::Range::truncatedSum(std::int64_t value, double amount) const
{
    // The fraction is cut toward zero after adding, not before: 10 with 0.9 added stays 10, while
    // 10 with 0.5 taken away becomes 9. Repeated small gains are thus lost one by one, because no
    // remainder is kept between calls.
    const double total = std::trunc(static_cast<double>(value) + amount);
    // Written so that a sum that is not a number keeps the low end.
    if (total >= high) {
        return high;
    }
    // The conversion happens only once the total is known to lie between low and high. Converting
    // a double that doesn't fit into 32 bits would be undefined behaviour.
    return total > low ? static_cast<std::int32_t>(total) : low;
}

// A negative amount pays out gold. Falling short is not reported, as the sum just stops at the low
// end of kGoldRange, so a purchase must compare the price first, as payGold() does.
void Setting::addGold(std::int64_t amount)
{
    saveInt(record_.gold, kGoldKey, kGoldRange.sum(record_.gold, amount));
}

void Setting::addDay(std::int64_t days)
{
    saveInt(record_.day, kDayKey, kDayRange.sum(record_.day, days));
}

void Setting::addItemCount(int item, std::int64_t amount)
{
    if (!validIndex(item, kItemSlotCount, "item")) {
        return;
    }
    // From the count as it reads (an edited count beyond the highest as the highest), as the
    // satisfaction and the exponent below.
    saveInt(record_.itemCount[item], formatKey(kItemCountKey, item),
            kItemCountRange.sum(loadItemCount(item), amount));
}

void Setting::addPartyMemberExp(int party, int member, std::int64_t exp)
{
    if (!validIndex(party, kPartyCount, "party") || !validIndex(member, kMemberCount, "member")) {
        return;
    }
    // The sum is worked out from the old experience before saveInt() assigns through the same
    // reference, so reading and writing one field in a single call is sound.
    std::int32_t& field = record_.memberExp[party][member];
    saveInt(field, formatKey(kMemberExpKey, party, member), kMemberExpRange.sum(field, exp));
}

void Setting::addPartySatisfaction(int party, std::int64_t amount)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    // Starting from the checked reading matters for a value above the range: lowering it by 1
    // gives one below the highest. From the raw value, the loss could be swallowed by the clamp.
    saveInt(record_.partySatisfaction[party], formatKey(kSatisfactionKey, party),
            kSatisfactionRange.sum(loadPartySatisfaction(party), amount));
}

void Setting::addPartyExponent(int party, double amount)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    // The amount may be fractional, but the saved exponent is whole; truncatedSum() drops the
    // fraction on each call.
    saveInt(record_.partyExponent[party], formatKey(kExponentKey, party),
            kExponentRange.truncatedSum(loadPartyExponent(party), amount));
}

// Reading by key

namespace {

using KeyReader = std::function<std::int32_t(const Setting&)>;

// Every key the record holds, with how the game reads it.
std::map<std::string, KeyReader, std::less<>> makeKeyReaders()
{
    // The table is keyed with std::less<>, which lets heldValue() search by string_view without
    // building a string. A stored reader takes the Setting as an argument and holds no pointer to
    // one, so a single table serves whichever object asks.
    std::map<std::string, KeyReader, std::less<>> readers;
    // The helper may refer to the local map because it is used only inside this function. The
    // reader it stores outlives the call and so captures its member pointer by value.
    const auto number = [&readers](std::string key, std::int32_t (Setting::*get)() const) {
        readers.emplace(std::move(key), [get](const Setting& s) { return (s.*get)(); });
    };
    // Flags are reported as 1 or 0 so that every reader has the same integer result.
    const auto flag = [&readers](std::string key, bool (Setting::*get)() const) {
        readers.emplace(std::move(key), [get](const Setting& s) { return (s.*get)() ? 1 : 0; });
    };
    number(kGameStatusKey, &Setting::GAME_STATUS);
    number(kPlayCountKey, &Setting::playCount);
    flag(kFirstPlayKey, &Setting::isFirstPlay);
    flag(kReviewKey, &Setting::isWritedReview);
    flag(kTwitKey, &Setting::isWritedTwit);
    flag(kTutorialKey, &Setting::isTutorial);
    number(kDayKey, &Setting::day);
    number(kGoldKey, &Setting::gold);
    flag(kFirstChallengeKey, &Setting::isFirstChallenge);
    number(kCurrentStageKey, &Setting::currentStage);
    number(kReleaseStageKey, &Setting::releaseStage);
    number(kSpokenStoryKey, &Setting::spokenStory);
    number(kGameLevelKey, &Setting::gameLevel);
    flag(kSelectedGameModeKey, &Setting::isSelectedGameMode);
    number(kLivingGradeKey, &Setting::loadLivingInteriorGrade);
    flag(kBigBraveKey, &Setting::isReleaseBigBrave);
    flag(kSageKey, &Setting::isReleaseSage);
    flag(kGladiatorKey, &Setting::isReleaseGladiator);
    flag(kPrincessKey, &Setting::isReleasePrincess);
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        readers.emplace(kToolLevelKey[kind],
                        [kind](const Setting& s) { return s.loadBattleToolsLevel(kind); });
    }
    // Registers one reader per index, from 0 up to but not including count. The index is captured
    // by value, as the loop variable is gone by the time the reader runs.
    const auto each = [&readers](const char* format, int count, auto read) {
        for (int i = 0; i < count; ++i) {
            readers.emplace(formatKey(format, i),
                            [read, i](const Setting& s) { return read(s, i); });
        }
    };
    each(kItemCountKey, Setting::kItemSlotCount,
         [](const Setting& s, int item) { return s.loadItemCount(item); });
    each(kCheckMonsterKey, Setting::kMonsterKindCount,
         [](const Setting& s, int kind) { return s.loadCheckMonster(kind) ? 1 : 0; });
    each(kPriceIndexKey, Setting::kRoomCount,
         [](const Setting& s, int room) { return s.loadRoomPriceIndex(room); });
    each(kReserveKey, Setting::kRoomCount,
         [](const Setting& s, int room) { return s.loadRoomReserve(room); });
    each(kPartyKey, Setting::kPartyCount,
         [](const Setting& s, int party) { return s.loadParty(party) ? 1 : 0; });
    each(kSatisfactionKey, Setting::kPartyCount,
         [](const Setting& s, int party) { return s.loadPartySatisfaction(party); });
    each(kExponentKey, Setting::kPartyCount,
         [](const Setting& s, int party) { return s.loadPartyExponent(party); });
    // Does the same for two indices. The outer count must belong to the first number in the
    // format, and read gets the indices in that same order.
    const auto eachPair = [&readers](const char* format, int count, int inner, auto read) {
        for (int i = 0; i < count; ++i) {
            for (int j = 0; j < inner; ++j) {
                readers.emplace(formatKey(format, i, j),
                                [read, i, j](const Setting& s) { return read(s, i, j); });
            }
        }
    };
    eachPair(kInteriorKey, Setting::kRoomCount, Setting::kInteriorSlotCount,
             [](const Setting& s, int room, int slot) { return s.loadInteriorGrade(room, slot); });
    eachPair(kMemberKey, Setting::kPartyCount, Setting::kMemberCount,
             [](const Setting& s, int party, int m) { return s.loadPartyMember(party, m); });
    eachPair(kMemberLevelKey, Setting::kPartyCount, Setting::kMemberCount,
             [](const Setting& s, int party, int m) { return s.loadPartyMemberLevel(party, m); });
    eachPair(kMemberExpKey, Setting::kPartyCount, Setting::kMemberCount,
             [](const Setting& s, int party, int m) { return s.loadPartyMemberExp(party, m); });
    return readers;
}

}  // namespace

// Gives the value as the game reads it, not as it is stored: a saved door level of 0 comes back as
// 1. Such a read can log the usual range warning. A key missing from the table, such as the
// game-cleared flag or a purchase tally, gives nullopt, which keeps it distinct from a held 0.
std::optional<std::int32_t> Setting::heldValue(std::string_view key) const
{
    // Built on the first call and kept for the rest of the run, so a newly added record key must
    // also be entered in makeKeyReaders() to be found here.
    static const std::map<std::string, KeyReader, std::less<>> readers = makeKeyReaders();
    const auto found = readers.find(key);
    if (found == readers.end()) {
        return std::nullopt;
    }
    return found->second(*this);
}

// Roster

void Setting::formationParty(int party)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    // Only marks the slot as taken. Members, levels and experience are saved by their own writers
    // and keep whatever they held.
    saveBool(record_.partyFormed[party], formatKey(kPartyKey, party), true);
}

void Setting::dissolutionParty(int party)
{
    if (!validIndex(party, kPartyCount, "party")) {
        return;
    }
    // Once the flag falls, loadEmptyPartySlot() offers this slot again, so the rest is reset to
    // its defaults to keep the next party from inheriting it.
    saveBool(record_.partyFormed[party], formatKey(kPartyKey, party), false);
    savePartySatisfaction(party, 0);
    savePartyExponent(party, kDefaultExponent);
    for (int member = 0; member < kMemberCount; ++member) {
        // searchJobCount() looks at member slots whether or not the party is formed. Members left
        // here would go on being counted as customers after the party is gone.
        savePartyMember(party, member, kEmptyMember);
        savePartyMemberLevel(party, member, kDefaultMemberLevel);
        savePartyMemberExp(party, member, 0);
    }
}

// The room number is passed on as the party number, so vacating room 3 dissolves party 3. This
// method opens no Transaction itself; a caller that needs the whole change kept or lost together
// must hold one.
void Setting::vacateRoom(int room)
{
    saveRoomPriceIndex(room, kDefaultPriceIndex);
    dissolutionParty(room);
    saveRoomReserve(room, kNoParty);
}

void Setting::vacateEveryRoom()
{
    // Needs a name so that it lives until the end of the function. As an unnamed temporary it
    // would end on this very line, and the writes in the loop would no longer be grouped.
    const Transaction vacate;
    for (int room = 0; room < kRoomCount; ++room) {
        vacateRoom(room);
    }
}

// Finds the lowest free slot: with parties 0 and 1 formed and 2 not, it returns 2. When all are
// taken it returns kPartyCount, which is not a valid party, so callers must test for it.
int Setting::loadEmptyPartySlot() const
{
    for (int party = 0; party < kPartyCount; ++party) {
        if (!record_.partyFormed[party]) {
            return party;
        }
    }
    return kPartyCount;
}

int Setting::searchJobCount(std::int32_t kind) const
{
    int count = 0;
    for (int party = 0; party < kPartyCount; ++party) {
        for (int member = 0; member < kMemberCount; ++member) {
            // Compares the checked reading, so a member kind out of range is counted as an empty
            // slot and not as a unit.
            if (loadPartyMember(party, member) == kind) {
                ++count;
            }
        }
    }
    return count;
}

int Setting::loadCustomerCount() const
{
    // Counts the occupied places by subtracting the empty ones from all places, and so depends on
    // dissolutionParty() having emptied the slots of parties that left.
    return kPartyCount * kMemberCount - searchJobCount(kEmptyMember);
}

// Raises the received tally by one and returns whether the store reported a new value. No gold is
// given here; the purchase stays due until savePurchasesCredited() catches up.
bool Setting::countPurchaseReceived(int tier)
{
    return engine::UserDefault::sharedInstance()
        .store()
        .addDurably(formatKey(kPurchaseReceivedKey, tier), 1)
        .has_value();
}

std::int32_t Setting::loadPurchasesToCredit(int tier) const
{
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    const std::int64_t received = store.getIntegerForKey(formatKey(kPurchaseReceivedKey, tier));
    const std::int64_t credited = store.getIntegerForKey(formatKey(kPurchaseCreditedKey, tier));
    // Three received and one credited leave two to credit. The difference is taken in 64 bits so
    // that it can't overflow, and a credited tally ahead of the received one gives 0, never a
    // negative count.
    return static_cast<std::int32_t>(std::max<std::int64_t>(received - credited, 0));
}

// Raises only the credited tally; adding the gold is up to the caller. Both belong in one
// Transaction, since a kill between two separate commits would either lose the gold or let it be
// credited twice.
void Setting::savePurchasesCredited(int tier, std::int32_t toCredit)
{
    engine::UserDefault& store = engine::UserDefault::sharedInstance();
    const std::string key = formatKey(kPurchaseCreditedKey, tier);
    const std::int64_t credited = store.getIntegerForKey(key);
    // The sum is formed in 64 bits and stops at the largest 32-bit value. A wrapped, negative
    // tally would make purchases already credited look due again.
    store.setIntegerForKey(key,
                           static_cast<std::int32_t>(std::min<std::int64_t>(
                               credited + toCredit, std::numeric_limits<std::int32_t>::max())));
    store.flush();
}
