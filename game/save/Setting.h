// The single owner of everything the game remembers between runs, and the inn's economy rules.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/UserDefault.h"
#include "engine/scene/Node.h"
#include "game/save/GameIds.h"

// A node only so that the root layer can own it; it draws nothing. Every writer changes the
// in-memory record, writes its one key and flushes the store, so a kill loses at most the change
// in progress. Reads never touch the store.
// NOTE: a change of several keys that belong together (a purchase: the gold and what it buys; a
// lodging: the party, its room, the status and the payment) runs its writers while a
// Setting::Transaction lives, so that all its keys persist or none does.
//
// The store is trusted for nothing: values that other code uses as indices (room reserve, unit
// kind, interior and living grade, tool level, price index) or multiplies (member level) are
// checked where they are read and count as their "none" or default value when out of range,
// with one warning per key; a tool or member level or an item count above the highest reads as
// the highest, so nothing earned is thrown away, and a satisfaction or an exponent outside its
// range as the end nearest to it (they multiply timers and chances). The record and the store
// keep what they hold.
// NOTE: sums on saved values (gold, the day, counts, experience, a party's satisfaction and
// exponent) go through the adders below and nowhere else: each sum is formed in 64 bits and
// saturates at its key's range, so a saved value never wraps.
class Setting : public engine::Node {
public:
    static constexpr int kRoomCount = 8;
    static constexpr int kInteriorSlotCount = 8;  // slots 0-4 are furnished; 5-7 only stored
    static constexpr int kRatedInteriorSlotCount = 5;
    static constexpr int kPartyCount = 8;
    static constexpr int kMemberCount = 4;
    static constexpr int kItemSlotCount = 16;  // items 0-11 exist; 12-15 only stored
    static constexpr int kItemCount = 12;
    static constexpr int kMonsterKindCount = 36;
    static constexpr int kUnitKindCount = 26;
    static constexpr int kPriceIndexCount = 6;
    static constexpr std::int32_t kEmptyMember = 20;  // unit kind of an empty member entry
    static constexpr std::int32_t kNoParty = 8;       // room reserve of a room without a party
    static constexpr std::int32_t kMaxGrade = 4;      // interior and living grades run 0-4
    static constexpr std::int32_t kMaxToolLevel = 5;  // tool levels run 1-5
    // The level experience can reach: 5 L (L + 1) (L + 2) / 3 needed to leave level L passes
    // the largest 32-bit experience at L = 1088.
    static constexpr std::int32_t kMaxMemberLevel = 1088;
    // Play never holds more than five of an item; 99 is past every count a charge time or a
    // chance still answers to, and keeps every product of counts small.
    static constexpr std::int32_t kMaxItemCount = 99;
    static constexpr std::int32_t kDefaultPriceIndex = 1;
    static constexpr std::int32_t kDefaultExponent = 50;
    // A new game's gold, which the guided day also starts over with.
    static constexpr std::int32_t kStartingGold = 500;

    // The values a saved number keeps; a sum that would leave them stops at the end it passes.
    struct Range {
        std::int32_t low;
        std::int32_t high;
        // `value` plus `amount`, formed in 64 bits and brought within the range.
        std::int32_t sum(std::int64_t value, std::int64_t amount) const;
        // The same for a fractional amount; the sum is truncated towards zero.
        std::int32_t truncatedSum(std::int64_t value, double amount) const;
    };
    static constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    static constexpr Range kGoldRange{0, kMaxInt};
    static constexpr Range kDayRange{0, kMaxInt};
    static constexpr Range kPlayCountRange{0, kMaxInt};
    static constexpr Range kItemCountRange{0, kMaxItemCount};
    static constexpr Range kMemberExpRange{0, kMaxInt};
    // Breakfast fills a party's satisfaction up to 99; the check-in gives at most 90.
    static constexpr Range kSatisfactionRange{0, 99};
    // A night moves an exponent by a few dozen at most; a million either way is far past any
    // play and still exact in the float the return draw reads it as.
    static constexpr Range kExponentRange{-1000000, 1000000};

    // Held across the writers of one change: their keys are committed together when it ends.
    using Transaction = engine::UserDefault::Transaction;

    // Allocates, loads every saved key, autoreleases; registers itself as the singleton.
    static Setting* create();
    // The singleton, created on first use.
    static Setting* sharedInstance();
    // Tests only: forgets the record and loads it again from the current store, as a restart of
    // the application would; the singleton stays the same object, so what holds it still may.
    static Setting* reloadForTesting();

    bool init() override;

    // Scalars of the save record.
    std::int32_t GAME_STATUS() const { return record_.gameStatus; }
    std::int32_t playCount() const { return record_.playCount; }
    bool isFirstPlay() const { return record_.firstPlay; }
    bool isWritedReview() const { return record_.reviewWritten; }
    bool isWritedTwit() const { return record_.tweetWritten; }
    bool isTutorial() const { return record_.tutorial; }
    std::int32_t day() const { return record_.day; }
    std::int32_t gold() const { return record_.gold; }
    bool isFirstChallenge() const { return record_.firstChallenge; }
    std::int32_t currentStage() const { return record_.currentStage; }  // 31 = every chapter done
    std::int32_t releaseStage() const { return record_.releaseStage; }
    std::int32_t spokenStory() const { return record_.spokenStory; }
    // 0 normal, 1 hard, 2 chaos; readers treat other values as they state.
    std::int32_t gameLevel() const { return record_.gameLevel; }
    bool isSelectedGameMode() const { return record_.gameModeSelected; }
    bool isReleaseBigBrave() const { return record_.bigBraveReleased; }
    bool isReleaseSage() const { return record_.sageReleased; }
    bool isReleaseGladiator() const { return record_.gladiatorReleased; }
    bool isReleasePrincess() const { return record_.princessReleased; }

    // Indexed loads. An index argument outside its range logs an error and answers the key's
    // default.
    // 0-99.
    std::int32_t loadItemCount(int item) const;
    // 1-5; 0 for a kind outside 0-5.
    std::int32_t loadBattleToolsLevel(int kind) const;
    // 0-5.
    std::int32_t loadRoomPriceIndex(int room) const;
    // 0-4.
    std::int32_t loadInteriorGrade(int room, int slot) const;
    // 0-4.
    std::int32_t loadLivingInteriorGrade() const;
    // Unit kind 0-25; 20 = empty member.
    std::int32_t loadPartyMember(int party, int member) const;
    std::int32_t loadPartyMemberLevel(int party, int member) const;
    std::int32_t loadPartyMemberExp(int party, int member) const;
    // 0-99.
    std::int32_t loadPartySatisfaction(int party) const;
    // -1,000,000 to 1,000,000.
    std::int32_t loadPartyExponent(int party) const;
    // True when the roster slot holds a party.
    bool loadParty(int party) const;
    // Party slot 0-7 lodging in the room, or 8 = no party.
    std::int32_t loadRoomReserve(int room) const;
    bool loadCheckMonster(int kind) const;

    // Writers: record, then the one key, then flush.
    void setGameStatus(std::int32_t status);
    void savePlayCount();  // counts one more play
    void saveFirstPlayFlag(bool flag);
    void saveReviewFlag(bool flag);
    void saveTwitFlag(bool flag);
    void saveTutorialFlag(bool flag);
    void saveDay(std::int32_t day);
    void saveGold(std::int32_t gold);
    void saveFirstChallenge(bool flag);
    void saveCurrentStage(std::int32_t stage);
    void saveReleaseStage(std::int32_t stage);
    void saveSpokenStory(std::int32_t stage);
    void saveGameClearFlag(bool flag);  // written for the record of the ending; never read back
    void saveGameLevel(std::int32_t level);
    void saveSelectedGameModeFlag(bool flag);
    void saveItemCount(int item, std::int32_t count);
    void saveBattleToolsLevel(int kind, std::int32_t level);  // a kind outside 0-5 writes nothing
    void saveRoomPriceIndex(int room, std::int32_t index);
    void saveInteriorGrade(int room, int slot, std::int32_t grade);
    void saveLivingInteriorGrade(std::int32_t grade);
    void savePartyMember(int party, int member, std::int32_t kind);
    void savePartyMemberLevel(int party, int member, std::int32_t level);
    void savePartyMemberExp(int party, int member, std::int32_t exp);
    void savePartySatisfaction(int party, std::int32_t value);
    void savePartyExponent(int party, std::int32_t value);
    void saveRoomReserve(int room, std::int32_t party);  // 8 = no party
    void saveCheckMonster(int kind, bool seen);
    void saveReleaseBigBraveFlag(bool flag);
    void saveReleaseSageFlag(bool flag);
    void saveReleaseGladiatorFlag(bool flag);
    void saveReleasePrincessFlag(bool flag);

    // Sums on saved values, each saturating at its key's range (above). A negative amount
    // takes away: a bill larger than the purse leaves it empty.
    void addGold(std::int64_t amount);
    void addDay(std::int64_t days);
    void addItemCount(int item, std::int64_t amount);
    void addPartyMemberExp(int party, int member, std::int64_t exp);
    void addPartySatisfaction(int party, std::int64_t amount);
    // A morning adds a fraction of its bonus: the sum is truncated towards zero.
    void addPartyExponent(int party, double amount);

    // The value the game plays with under a saved key ("GOLD", "PARTY3_MEMBER1_EXP"): the
    // record's, read as the loads above read it (a flag as 0 or 1); nothing for a key the record
    // does not hold. For whoever watches the game rather than its store, which may lag behind
    // when it cannot write.
    std::optional<std::int32_t> heldValue(std::string_view key) const;

    // Roster.
    void formationParty(int party);
    // Empties the slot; the room that lodged the party keeps its reserve, callers clear it.
    void dissolutionParty(int party);
    // A room back to the default price with no party: the party of its slot dissolved and its
    // reserve cleared. Every room in one commit, so that no kill leaves a room reserved for a
    // party already dissolved; one room inside the caller's transaction for the same reason.
    void vacateRoom(int room);
    void vacateEveryRoom();
    // Lowest slot without a party; 8 when every slot is taken.
    int loadEmptyPartySlot() const;
    // Member entries of all slots, formed or not, holding this unit kind.
    int searchJobCount(std::int32_t kind) const;
    // Adventurers on the roster: member entries that are not empty.
    int loadCustomerCount() const;

    // Gold purchases by the host's tier (1, 3, 5, 8): each completion is counted the moment it
    // arrives, from any thread and durable at once, and credited later on the main thread
    // together with the count of those credited. Kept in the store only, outside the record,
    // because another thread adds to them. False when the count could not be saved.
    static bool countPurchaseReceived(int tier);
    // Completions of the tier counted but not yet credited.
    std::int32_t loadPurchasesToCredit(int tier) const;
    // Marks every completion of the tier counted so far as credited; inside the transaction
    // that credits their gold. `toCredit` is what loadPurchasesToCredit answered.
    void savePurchasesCredited(int tier, std::int32_t toCredit);

    // Inn rules, read from the record only.
    // 0-29 from the grades of interior slots 0-4.
    std::int32_t getRoomGrade(int room) const;
    // Gold per night.
    std::int32_t getRoomPrice(int room) const;
    // The grade a guest party perceives at the room's current price.
    std::int32_t assessmentRoomGrade(int room) const;
    // Gold for the next grade of an interior piece; 0 for a slot outside 0-4 or grade 4 and up.
    static std::int32_t loadUpgradePrice(int slot, std::int32_t grade);
    // Gold for the next living quarters grade; 0 from grade 4 on.
    static std::int32_t loadLivingGradeUpPrice(std::int32_t grade);
    // Gold for the next tool level; 0 from level 5 on or for a kind outside 0-5.
    static std::int32_t loadToolLevelUpPrice(int kind, std::int32_t level);
    // Merchant's price of items 0-11; 0 for any other item.
    static std::int32_t loadItemPrice(int item);
    // The member's level after checking its experience: at most one above the saved level.
    std::int32_t loadMemberLevelFromTheExp(int party, int member) const;

private:
    // The in-memory copy of every saved value, exactly as the store returned it.
    struct Record {
        std::int32_t gameStatus;
        std::int32_t playCount;
        bool firstPlay;
        bool reviewWritten;
        bool tweetWritten;
        std::int32_t currentStage;
        std::int32_t releaseStage;
        std::int32_t spokenStory;
        bool tutorial;
        std::int32_t gameLevel;
        bool gameModeSelected;
        std::int32_t day;
        std::int32_t gold;
        std::array<std::int32_t, kToolKindCount> toolLevel;  // by tool kind
        bool firstChallenge;
        std::array<std::int32_t, kItemSlotCount> itemCount;
        std::array<bool, kMonsterKindCount> monsterSeen;
        bool bigBraveReleased;
        bool sageReleased;
        bool gladiatorReleased;
        bool princessReleased;
        std::array<std::int32_t, kRoomCount> priceIndex;
        std::array<std::array<std::int32_t, kInteriorSlotCount>, kRoomCount> interiorGrade;
        std::int32_t livingGrade;
        std::array<bool, kPartyCount> partyFormed;
        std::array<std::array<std::int32_t, kMemberCount>, kPartyCount> member;
        std::array<std::array<std::int32_t, kMemberCount>, kPartyCount> memberLevel;
        std::array<std::array<std::int32_t, kMemberCount>, kPartyCount> memberExp;
        std::array<std::int32_t, kPartyCount> partySatisfaction;
        std::array<std::int32_t, kRoomCount> roomReserve;
        std::array<std::int32_t, kPartyCount> partyExponent;
    };

    void loadAll();
    // An index argument inside [0, count); otherwise one error line naming it.
    static bool validIndex(int index, int count, const char* what);
    void saveInt(std::int32_t& field, const std::string& key, std::int32_t value);
    void saveBool(bool& field, const std::string& key, bool value);
    // A stored value used as an index: itself when within [low, high], else the fallback, with
    // one warning per key until the key is written again.
    // The key is named by its printf format and indices, built only when it is reported.
    std::int32_t checkedValue(std::int32_t value, std::int32_t low, std::int32_t high,
                              std::int32_t fallback, const char* keyFormat, int first = 0,
                              int second = 0) const;

    // A stored number that counts or multiplies: itself within its key's range, else the end
    // nearest to it, reported as checkedValue does.
    std::int32_t nearestInRange(std::int32_t value, Range range, const char* keyFormat,
                                int index) const;

    Record record_;
    // Keys whose bad value has already been reported.
    mutable std::set<std::string> reported_;
};
