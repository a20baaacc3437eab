// The save record: defaults, write-through, restarts, the roster and reads of a corrupt store.
#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "SettingTestFixture.h"
#include "game/save/PayGold.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One saved value: its key, how the game reads it, its value in a brand-new store, and one
// writer call that gives it another value.
struct Field {
    // The exact spelling in the store, which the tests also use to build the journal lines they
    // expect.
    std::string key;
    // Flags are turned into 0 or 1 here, so that one signature serves all fields.
    std::function<std::int32_t(const Setting&)> read;
    std::int32_t fresh;
    std::function<void(Setting&)> write;
    // Must differ from the fresh value and lie inside the key's range. Otherwise a lost write
    // would go unnoticed, or the value would read back changed.
    std::int32_t written;
};

// Builds a key from a format with one or two numbers. printf ignores surplus arguments, so formats
// with a single %d work as well. Text longer than the buffer would be cut short, not written past
// its end.
std::string indexed(const char* format, int first, int second = 0)
{
    char text[48];
    std::snprintf(text, sizeof text, format, first, second);
    return text;
}

// Every key the game loads, with values that differ from key to key so that a mixed-up index
// shows.
std::vector<Field> allFields()
{
    std::vector<Field> f;
    // The lambdas that use this capture it by value. They are stored in the returned vector and
    // run after this function has ended, so a capture by reference would dangle.
    auto flag = [](bool value) { return value ? 1 : 0; };

    f.push_back({"GAME_STATUS", [](const Setting& s) { return s.GAME_STATUS(); }, 2,
                 [](Setting& s) { s.setGameStatus(7); }, 7});
    // This writer takes no value but counts up by one, so the written 1 holds only when the count
    // was 0 before and the writer ran once.
    f.push_back({"PLAY_COUNT", [](const Setting& s) { return s.playCount(); }, 0,
                 [](Setting& s) { s.savePlayCount(); }, 1});
    f.push_back({"IS_FIRST_PLAY", [=](const Setting& s) { return flag(s.isFirstPlay()); }, 1,
                 [](Setting& s) { s.saveFirstPlayFlag(false); }, 0});
    f.push_back({"IS_WRITED_REVIEW", [=](const Setting& s) { return flag(s.isWritedReview()); }, 0,
                 [](Setting& s) { s.saveReviewFlag(true); }, 1});
    f.push_back({"IS_WRITED_TWIT", [=](const Setting& s) { return flag(s.isWritedTwit()); }, 0,
                 [](Setting& s) { s.saveTwitFlag(true); }, 1});
    f.push_back({"IS_TUTORIAL", [=](const Setting& s) { return flag(s.isTutorial()); }, 1,
                 [](Setting& s) { s.saveTutorialFlag(false); }, 0});
    f.push_back({"DAY", [](const Setting& s) { return s.day(); }, 0,
                 [](Setting& s) { s.saveDay(12); }, 12});
    // A direct save may leave gold below zero, and the value must come back as it was, without
    // being raised to 0.
    f.push_back({"GOLD", [](const Setting& s) { return s.gold(); }, 500,
                 [](Setting& s) { s.saveGold(-40); }, -40});
    // The position in this list is the tool kind that the load and save methods take. It is not
    // the load order: TRAP_LEVEL is kind 5 here but is loaded straight after SUMMON_LEVEL.
    const char* toolKeys[] = {"DOOR_LEVEL",          "CANNON_LEVEL",       "SUMMON_LEVEL",
                              "TOOL_MAGICIAN_LEVEL", "TOOL_SOLDIER_LEVEL", "TRAP_LEVEL"};
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        // Gives 2, 3, 4, 5, 2, 3 for the six kinds, all above the default 1 and none above the
        // highest level 5.
        const int level = 2 + kind % 4;
        f.push_back({toolKeys[kind], [=](const Setting& s) { return s.loadBattleToolsLevel(kind); },
                     1, [=](Setting& s) { s.saveBattleToolsLevel(kind, level); }, level});
    }
    f.push_back({"IS_FIRST_CHALLENGE", [=](const Setting& s) { return flag(s.isFirstChallenge()); },
                 1, [](Setting& s) { s.saveFirstChallenge(false); }, 0});
    f.push_back({"CURRENT_STAGE", [](const Setting& s) { return s.currentStage(); }, 0,
                 [](Setting& s) { s.saveCurrentStage(31); }, 31});
    f.push_back({"RELEASE_STAGE", [](const Setting& s) { return s.releaseStage(); }, 1,
                 [](Setting& s) { s.saveReleaseStage(17); }, 17});
    // The spelling of this key is part of the save format. A value stored under any other spelling
    // would not be found by the loader, so it must stay the same here, in the list of loaded keys
    // below and in existing stores.
    f.push_back({"SPOKEN_SOTRY", [](const Setting& s) { return s.spokenStory(); }, 0,
                 [](Setting& s) { s.saveSpokenStory(16); }, 16});
    f.push_back({"GAME_LEVEL", [](const Setting& s) { return s.gameLevel(); }, 0,
                 [](Setting& s) { s.saveGameLevel(2); }, 2});
    f.push_back({"IS_SELECTRD_GAME_MODE",
                 [=](const Setting& s) { return flag(s.isSelectedGameMode()); }, 0,
                 [](Setting& s) { s.saveSelectedGameModeFlag(true); }, 1});
    f.push_back({"LIVING_INTERIOR_GRADE",
                 [](const Setting& s) { return s.loadLivingInteriorGrade(); }, 0,
                 [](Setting& s) { s.saveLivingInteriorGrade(3); }, 3});
    f.push_back({"RELEASE_BIG_BRAVE", [=](const Setting& s) { return flag(s.isReleaseBigBrave()); },
                 0, [](Setting& s) { s.saveReleaseBigBraveFlag(true); }, 1});
    f.push_back({"RELEASE_SAGE", [=](const Setting& s) { return flag(s.isReleaseSage()); }, 0,
                 [](Setting& s) { s.saveReleaseSageFlag(true); }, 1});
    f.push_back({"RELEASE_GLADIATOR",
                 [=](const Setting& s) { return flag(s.isReleaseGladiator()); }, 0,
                 [](Setting& s) { s.saveReleaseGladiatorFlag(true); }, 1});
    f.push_back({"RELEASE_PRINCESS", [=](const Setting& s) { return flag(s.isReleasePrincess()); },
                 0, [](Setting& s) { s.saveReleasePrincessFlag(true); }, 1});

    for (int item = 0; item < Setting::kItemSlotCount; ++item) {
        f.push_back({indexed("ITEM_COUNT%d", item),
                     [=](const Setting& s) { return s.loadItemCount(item); }, 0,
                     [=](Setting& s) { s.saveItemCount(item, 3 + item); }, 3 + item});
    }
    for (int kind = 0; kind < Setting::kMonsterKindCount; ++kind) {
        f.push_back({indexed("CHECK_MONSTER%d", kind),
                     [=](const Setting& s) { return flag(s.loadCheckMonster(kind)); }, 0,
                     [=](Setting& s) { s.saveCheckMonster(kind, true); }, 1});
    }
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int slot = 0; slot < Setting::kInteriorSlotCount; ++slot) {
            // Stays within 1 to 4, so it is never the fresh 0, and neighbouring slots get
            // different grades. Room 2, slot 5 gives 1 + 11 % 4 = 4 and slot 6 gives 1 + 12 % 4 =
            // 1.
            const int grade = 1 + (room * 3 + slot) % 4;
            f.push_back({indexed("ROOM%d_INTERIOR%d", room, slot),
                         [=](const Setting& s) { return s.loadInteriorGrade(room, slot); }, 0,
                         [=](Setting& s) { s.saveInteriorGrade(room, slot, grade); }, grade});
        }
        // Leaves out 1, the default index, because a write of it could not be told from no write
        // at all. The lambda copies the whole array, which is local to this pass of the loop.
        const int priceIndex[] = {0, 2, 3, 4, 5, 0, 2, 3};
        f.push_back({indexed("ROOM%d_PRICE_INDEX", room),
                     [=](const Setting& s) { return s.loadRoomPriceIndex(room); }, 1,
                     [=](Setting& s) { s.saveRoomPriceIndex(room, priceIndex[room]); },
                     priceIndex[room]});
        // The reserve is the number of the party in the room, and 8 stands for none. 7 - room runs
        // from 7 down to 0 and never equals the room's own number, so a mix-up of room and party
        // shows.
        f.push_back({indexed("ROOM%d_RESERVE", room),
                     [=](const Setting& s) { return s.loadRoomReserve(room); }, 8,
                     [=](Setting& s) { s.saveRoomReserve(room, 7 - room); }, 7 - room});
    }
    for (int party = 0; party < Setting::kPartyCount; ++party) {
        f.push_back({indexed("IS_PARTY%d", party),
                     [=](const Setting& s) { return flag(s.loadParty(party)); }, 0,
                     [=](Setting& s) { s.formationParty(party); }, 1});
        f.push_back({indexed("PARTY%d_SATISFACTION", party),
                     [=](const Setting& s) { return s.loadPartySatisfaction(party); }, 0,
                     [=](Setting& s) { s.savePartySatisfaction(party, 10 + party); }, 10 + party});
        f.push_back({indexed("PARTY%d_EXPONENT", party),
                     [=](const Setting& s) { return s.loadPartyExponent(party); }, 50,
                     [=](Setting& s) { s.savePartyExponent(party, 60 + party); }, 60 + party});
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            // Numbers the members from 0 to 31 across all parties. Party 3, member 2 is 14, so it
            // gets unit kind 14, level 16 and experience 1014. The kind is taken modulo 20,
            // because 20 itself marks an empty member and would equal the fresh value.
            const int n = party * Setting::kMemberCount + member;
            f.push_back({indexed("PARTY%d_MEMBER%d", party, member),
                         [=](const Setting& s) { return s.loadPartyMember(party, member); }, 20,
                         [=](Setting& s) { s.savePartyMember(party, member, n % 20); }, n % 20});
            f.push_back({indexed("PARTY%d_MEMBER%d_LEVEL", party, member),
                         [=](const Setting& s) { return s.loadPartyMemberLevel(party, member); }, 1,
                         [=](Setting& s) { s.savePartyMemberLevel(party, member, 2 + n); }, 2 + n});
            f.push_back({indexed("PARTY%d_MEMBER%d_EXP", party, member),
                         [=](const Setting& s) { return s.loadPartyMemberExp(party, member); }, 0,
                         [=](Setting& s) { s.savePartyMemberExp(party, member, 1000 + n); },
                         1000 + n});
        }
    }
    return f;
}

using SettingTest = SettingFixture;

TEST_F(SettingTest, BrandNewStoreReadsEveryDefaultAndWritesNothing)
{
    for (const Field& field : allFields()) {
        EXPECT_EQ(field.read(setting()), field.fresh) << field.key;
    }
    // Defaults come from the loader alone. Reading them must not put them into the store, and a
    // missing key must not be reported as a bad value.
    EXPECT_TRUE(store_->entries().empty());
    EXPECT_EQ(store_->commits, 0);
    EXPECT_TRUE(linesWith("save:").empty());
}

TEST_F(SettingTest, EveryWriterSetsTheRecordThenWritesItsOneKeyThenFlushes)
{
    for (const Field& field : allFields()) {
        restart();
        clearJournal();
        // A value that no field writes, so the check below fails if the commit callback never
        // runs.
        int recordAtCommit = INT_MIN;
        // Runs while the writer is committing and reads the record at that moment. A writer that
        // updated the record after its flush would show the old value here.
        store_->onCommit = [&] { recordAtCommit = field.read(setting()); };
        field.write(setting());
        // The callback refers to recordAtCommit and field, which end with this pass of the loop.
        // Left in place, it would run on dead variables at the next commit.
        store_->onCommit = nullptr;
        // The match is exact: one write and then one commit. A writer that touched a second key,
        // flushed twice or flushed before it wrote would fail.
        EXPECT_THAT(store_->journal,
                    ElementsAre(field.key + "=" + std::to_string(field.written), "commit"))
            << field.key;
        EXPECT_EQ(recordAtCommit, field.written) << field.key;
        EXPECT_TRUE(store_->reads.empty()) << field.key << ": a writer read the store";
    }
}

TEST_F(SettingTest, RestartReadsBackEveryKey)
{
    const std::vector<Field> fields = allFields();
    for (const Field& field : fields) {
        field.write(setting());
    }
    // Taken before the restart, to show below that loading neither adds, changes nor flushes
    // anything in the store.
    const auto saved = store_->entries();
    const int commits = store_->commits;

    Setting& reloaded = restart();

    for (const Field& field : fields) {
        EXPECT_EQ(field.read(reloaded), field.written) << field.key;
    }
    EXPECT_EQ(store_->entries(), saved);
    EXPECT_EQ(store_->commits, commits);
}

// By key, every saved value reads as the game reads it, fresh and written, without the store;
// a stored value out of range as its load reads it; a key the record does not keep as none.
TEST_F(SettingTest, EveryKeyReadsAsTheGameHoldsIt)
{
    const std::vector<Field> fields = allFields();
    for (const Field& field : fields) {
        EXPECT_EQ(setting().heldValue(field.key), field.fresh) << field.key;
        field.write(setting());
    }
    // Empties the list of reads as well, so that the check after the loop covers the lookups by
    // key alone.
    clearJournal();
    for (const Field& field : fields) {
        EXPECT_EQ(setting().heldValue(field.key), field.written) << field.key;
    }
    EXPECT_TRUE(store_->reads.empty());
    // A write straight to the store goes past the record, so it takes a restart for the 99 to be
    // loaded. It then reads as 5, the highest tool level.
    store_->write("DOOR_LEVEL", 99);
    EXPECT_EQ(restart().heldValue("DOOR_LEVEL"), 5);
    // Near misses must not match a real key: a flag that is saved but not loaded, a longer word
    // that starts with GOLD, the first index past the last item, and an index with a leading zero.
    for (const char* key : {"IS_GAME_CLEARED", "GOLDEN", "ITEM_COUNT16", "ROOM01_RESERVE", ""}) {
        EXPECT_EQ(setting().heldValue(key), std::nullopt) << key;
    }
}

TEST_F(SettingTest, LoadsValuesPutIntoTheStoreByHand)
{
    // Independent of the writers: the loader finds each key under its own spelling, slots 5-7
    // and items 12-15 included.
    for (const Field& field : allFields()) {
        // A round trip through the writers would still pass if writer and loader had swapped the
        // same two keys. Values put in under the literal keys would then come out in the wrong
        // place.
        store_->write(field.key, field.written);
    }
    Setting& reloaded = restart();
    for (const Field& field : allFields()) {
        EXPECT_EQ(field.read(reloaded), field.written) << field.key;
    }
}

TEST_F(SettingTest, LoadsKeysInSaveOrderAndLogsEachPriceIndex)
{
    // One index that differs from the default shows which room a log line belongs to. Room 6 must
    // appear as the seventh of the eight lines.
    store_->write("ROOM6_PRICE_INDEX", 4);
    clearJournal();
    restart();

    // The comparison is exact in order and number, so a key that is read twice, skipped or moved
    // fails the test. With the loops below the list comes to 277 keys, as many as allFields()
    // holds.
    std::vector<std::string> expected = {"GAME_STATUS",
                                         "PLAY_COUNT",
                                         "IS_FIRST_PLAY",
                                         "IS_WRITED_REVIEW",
                                         "IS_WRITED_TWIT",
                                         "IS_TUTORIAL",
                                         "DAY",
                                         "GOLD",
                                         "DOOR_LEVEL",
                                         "CANNON_LEVEL",
                                         "SUMMON_LEVEL",
                                         "TRAP_LEVEL",
                                         "TOOL_MAGICIAN_LEVEL",
                                         "TOOL_SOLDIER_LEVEL",
                                         "IS_FIRST_CHALLENGE",
                                         "CURRENT_STAGE",
                                         "RELEASE_STAGE",
                                         "SPOKEN_SOTRY",
                                         "GAME_LEVEL",
                                         "IS_SELECTRD_GAME_MODE"};
    // The bounds in these loops are plain numbers, not the constants of Setting that allFields()
    // uses. A changed constant therefore fails here, although the other tests would follow it.
    for (int item = 0; item < 16; ++item) {
        expected.push_back(indexed("ITEM_COUNT%d", item));
    }
    for (int kind = 0; kind < 36; ++kind) {
        expected.push_back(indexed("CHECK_MONSTER%d", kind));
    }
    for (int room = 0; room < 8; ++room) {
        for (int slot = 0; slot < 8; ++slot) {
            expected.push_back(indexed("ROOM%d_INTERIOR%d", room, slot));
        }
    }
    // Loaded between the interiors and the price indexes of the rooms, so the room keys do not
    // form one unbroken block.
    expected.push_back("LIVING_INTERIOR_GRADE");
    for (int room = 0; room < 8; ++room) {
        expected.push_back(indexed("ROOM%d_PRICE_INDEX", room));
    }
    for (int party = 0; party < 8; ++party) {
        expected.push_back(indexed("IS_PARTY%d", party));
    }
    // The format is the outermost loop: the kinds of all 32 members come first, then all the
    // levels, then all the experience. A loader that finished one member before the next would
    // read the same keys in another order.
    for (const char* format :
         {"PARTY%d_MEMBER%d", "PARTY%d_MEMBER%d_LEVEL", "PARTY%d_MEMBER%d_EXP"}) {
        for (int party = 0; party < 8; ++party) {
            for (int member = 0; member < 4; ++member) {
                expected.push_back(indexed(format, party, member));
            }
        }
    }
    // The same pattern, with eight keys of one sort before the next sort begins. The reserves come
    // after all the party data, far from the other room keys.
    for (const char* format : {"PARTY%d_SATISFACTION", "PARTY%d_EXPONENT", "ROOM%d_RESERVE"}) {
        for (int index = 0; index < 8; ++index) {
            expected.push_back(indexed(format, index));
        }
    }
    for (const char* key :
         {"RELEASE_BIG_BRAVE", "RELEASE_SAGE", "RELEASE_GLADIATOR", "RELEASE_PRINCESS"}) {
        expected.push_back(key);
    }
    EXPECT_EQ(store_->reads, expected);

    EXPECT_THAT(linesWith("ROOM_PRICE_INDEX"),
                ElementsAre("ROOM_PRICE_INDEX 1", "ROOM_PRICE_INDEX 1", "ROOM_PRICE_INDEX 1",
                            "ROOM_PRICE_INDEX 1", "ROOM_PRICE_INDEX 1", "ROOM_PRICE_INDEX 1",
                            "ROOM_PRICE_INDEX 4", "ROOM_PRICE_INDEX 1"));
}

TEST_F(SettingTest, GameClearFlagIsWrittenButNeverReadBack)
{
    setting().saveGameClearFlag(true);
    EXPECT_EQ(store_->read("IS_GAME_CLEARED"), 1);
    EXPECT_THAT(store_->journal, ElementsAre("IS_GAME_CLEARED=1", "commit"));
    clearJournal();

    Setting& reloaded = restart();
    // With the flag set in the store, the whole record must still look brand-new, which shows that
    // the flag does not leak into another field.
    for (const Field& field : allFields()) {
        EXPECT_EQ(field.read(reloaded), field.fresh) << field.key;
    }
    EXPECT_EQ(std::count(store_->reads.begin(), store_->reads.end(), "IS_GAME_CLEARED"), 0);
}

TEST_F(SettingTest, PlayCountCountsUp)
{
    setting().savePlayCount();
    setting().savePlayCount();
    setting().savePlayCount();
    // The count is read after a restart, so the three steps must have reached the store and not
    // just the record. Each call flushes on its own, which makes three commits.
    EXPECT_EQ(restart().playCount(), 3);
    EXPECT_EQ(store_->commits, 3);
}

TEST_F(SettingTest, ToolKindOutsideItsRangeLoadsZeroAndSavesNothing)
{
    // One below the range, one past its end and one far outside. The load answers 0, which no
    // valid kind does, as the lowest tool level is 1.
    for (int kind : {-1, 6, 100}) {
        EXPECT_EQ(setting().loadBattleToolsLevel(kind), 0) << kind;
        setting().saveBattleToolsLevel(kind, 3);
    }
    EXPECT_TRUE(store_->journal.empty());
    // The refused saves must not have landed in a neighbouring kind either, so all six are still
    // at their default.
    for (int kind = 0; kind < kToolKindCount; ++kind) {
        EXPECT_EQ(setting().loadBattleToolsLevel(kind), 1);
    }
}

// Roster

TEST_F(SettingTest, EmptyPartySlotIsTheLowestUnformedSlot)
{
    struct Case {
        std::set<int> formed;
        int expected;
    };
    // With all eight slots formed the answer is 8, one past the last slot and the same number that
    // stands for no party. Callers must check for it before they use it as a slot. With 0, 2 and 5
    // formed, the first gap is 1.
    const Case cases[] = {
        {{}, 0},
        {{0, 1, 2, 3, 4, 5, 6}, 7},
        {{0, 1, 2, 3, 4, 5, 6, 7}, 8},
        {{1, 2, 3, 4, 5, 6, 7}, 0},
        {{0, 2, 5}, 1},
    };
    for (const Case& c : cases) {
        for (int party = 0; party < Setting::kPartyCount; ++party) {
            // The cases share one record, so each slot is set either way and nothing formed by an
            // earlier case remains.
            if (c.formed.count(party) != 0) {
                setting().formationParty(party);
            } else {
                setting().dissolutionParty(party);
            }
        }
        EXPECT_EQ(setting().loadEmptyPartySlot(), c.expected) << c.formed.size() << " formed";
    }
}

TEST_F(SettingTest, DissolutionEmptiesTheSlotOneFlushedWriteAtATime)
{
    Setting& s = setting();
    s.formationParty(3);
    s.savePartySatisfaction(3, 40);
    s.savePartyExponent(3, 75);
    for (int member = 0; member < 4; ++member) {
        s.savePartyMember(3, member, member + 1);
        s.savePartyMemberLevel(3, member, 9);
        s.savePartyMemberExp(3, member, 333);
    }
    // Room 5 holds the party that is about to go and room 0 holds another. Along with party 1 they
    // show what dissolution must leave alone.
    s.saveRoomReserve(5, 3);
    s.saveRoomReserve(0, 1);
    s.formationParty(1);
    s.savePartyMember(1, 0, 4);
    clearJournal();

    s.dissolutionParty(3);

    // The formed flag goes first, so a store cut off part-way already has the slot marked as free.
    // Three party keys and three for each of four members make 15 writes, each with its own
    // commit.
    std::vector<std::string> expected = {
        "IS_PARTY3=0", "commit", "PARTY3_SATISFACTION=0", "commit", "PARTY3_EXPONENT=50", "commit"};
    for (int member = 0; member < 4; ++member) {
        for (const std::string& write :
             {indexed("PARTY3_MEMBER%d=20", member), indexed("PARTY3_MEMBER%d_LEVEL=1", member),
              indexed("PARTY3_MEMBER%d_EXP=0", member)}) {
            expected.push_back(write);
            expected.push_back("commit");
        }
    }
    EXPECT_EQ(store_->journal, expected);

    for (Setting* view : {&s, &restart()}) {
        EXPECT_FALSE(view->loadParty(3));
        EXPECT_EQ(view->loadPartySatisfaction(3), 0);
        EXPECT_EQ(view->loadPartyExponent(3), 50);
        for (int member = 0; member < 4; ++member) {
            EXPECT_EQ(view->loadPartyMember(3, member), 20);
            EXPECT_EQ(view->loadPartyMemberLevel(3, member), 1);
            EXPECT_EQ(view->loadPartyMemberExp(3, member), 0);
        }
        // Dissolution leaves reserves alone, so room 5 still names party 3 afterwards. Code that
        // dissolves a party has to reset the room itself, or the room points at an empty slot.
        EXPECT_EQ(view->loadRoomReserve(5), 3) << "the caller clears the room";
        EXPECT_EQ(view->loadRoomReserve(0), 1);
        EXPECT_TRUE(view->loadParty(1));
        EXPECT_EQ(view->loadPartyMember(1, 0), 4);
    }
}

TEST_F(SettingTest, JobCountAndCustomerCountCoverEverySlotFormedOrNot)
{
    Setting& s = setting();
    // Kind 20 is the empty member, so a new record has 8 * 4 = 32 of them and no customers.
    EXPECT_EQ(s.searchJobCount(20), 32);
    EXPECT_EQ(s.loadCustomerCount(), 0);

    s.savePartyMember(6, 2, 3);  // slot 6 is not formed
    s.formationParty(0);
    s.savePartyMember(0, 0, 3);
    s.savePartyMember(0, 1, 21);

    // Three members are now filled, so 32 - 3 = 29 stay empty. Kind 3 is found twice although slot
    // 6 is not formed: both counts go by the member's kind and ignore the party flag.
    EXPECT_EQ(s.searchJobCount(20), 29);
    EXPECT_EQ(s.searchJobCount(3), 2);
    EXPECT_EQ(s.searchJobCount(21), 1);
    EXPECT_EQ(s.searchJobCount(5), 0);
    EXPECT_EQ(s.loadCustomerCount(), 3);
}

// A corrupt or hand-edited store

struct BadValueCase {
    std::string key;
    std::int32_t stored;
    std::function<std::int32_t(const Setting&)> read;
    std::int32_t expected;
    // True when the stored value lies outside its range, in which case reading it must log one
    // line.
    bool warns;
};

std::vector<BadValueCase> badValueCases()
{
    // Each lambda reads one fixed place, and the key in its rows must name that same place: kind 1
    // is the cannon, kind 5 the trap and kind 0 the door.
    auto reserve = [](const Setting& s) { return s.loadRoomReserve(3); };
    auto member = [](const Setting& s) { return s.loadPartyMember(2, 1); };
    auto interior = [](const Setting& s) { return s.loadInteriorGrade(1, 6); };
    auto living = [](const Setting& s) { return s.loadLivingInteriorGrade(); };
    auto price = [](const Setting& s) { return s.loadRoomPriceIndex(4); };
    auto cannon = [](const Setting& s) { return s.loadBattleToolsLevel(1); };
    auto trap = [](const Setting& s) { return s.loadBattleToolsLevel(5); };
    auto door = [](const Setting& s) { return s.loadBattleToolsLevel(0); };
    auto level = [](const Setting& s) { return s.loadPartyMemberLevel(6, 3); };
    auto swords = [](const Setting& s) { return s.loadItemCount(10); };
    auto satisfaction = [](const Setting& s) { return s.loadPartySatisfaction(4); };
    auto exponent = [](const Setting& s) { return s.loadPartyExponent(4); };
    // Values outside the range are treated in two ways. Choices such as a reserve, a unit kind, a
    // grade or a price index fall back to none or the default. Amounts such as levels, counts,
    // satisfaction and exponent go to the nearer end. The rows sit on both sides of the limits:
    // member kind 25 is kept, while 26 reads as the empty 20.
    return {
        {"ROOM3_RESERVE", 9, reserve, 8, true},
        {"ROOM3_RESERVE", -1, reserve, 8, true},
        {"ROOM3_RESERVE", INT_MAX, reserve, 8, true},
        {"ROOM3_RESERVE", 8, reserve, 8, false},
        {"ROOM3_RESERVE", 0, reserve, 0, false},
        {"PARTY2_MEMBER1", 26, member, 20, true},
        {"PARTY2_MEMBER1", -5, member, 20, true},
        {"PARTY2_MEMBER1", 25, member, 25, false},
        {"PARTY2_MEMBER1", 0, member, 0, false},
        {"ROOM1_INTERIOR6", 5, interior, 0, true},
        {"ROOM1_INTERIOR6", INT_MIN, interior, 0, true},
        {"ROOM1_INTERIOR6", 4, interior, 4, false},
        {"LIVING_INTERIOR_GRADE", 7, living, 0, true},
        {"LIVING_INTERIOR_GRADE", -1, living, 0, true},
        {"LIVING_INTERIOR_GRADE", 4, living, 4, false},
        {"ROOM4_PRICE_INDEX", 6, price, 1, true},
        {"ROOM4_PRICE_INDEX", -1, price, 1, true},
        {"ROOM4_PRICE_INDEX", 5, price, 5, false},
        {"ROOM4_PRICE_INDEX", 0, price, 0, false},
        {"CANNON_LEVEL", 0, cannon, 1, true},
        {"CANNON_LEVEL", 5, cannon, 5, false},
        {"TRAP_LEVEL", 6, trap, 5, true},
        // A tool level above the highest keeps the upgrades: it reads as the highest.
        {"DOOR_LEVEL", 0, door, 1, true},
        {"DOOR_LEVEL", 1, door, 1, false},
        {"DOOR_LEVEL", 5, door, 5, false},
        {"DOOR_LEVEL", 6, door, 5, true},
        {"DOOR_LEVEL", 99, door, 5, true},
        // A member level no experience reaches would overflow the strengths made from it.
        {"PARTY6_MEMBER3_LEVEL", 1088, level, 1088, false},
        {"PARTY6_MEMBER3_LEVEL", 1089, level, 1088, true},
        {"PARTY6_MEMBER3_LEVEL", INT_MAX, level, 1088, true},
        {"PARTY6_MEMBER3_LEVEL", 0, level, 1, true},
        {"PARTY6_MEMBER3_LEVEL", INT_MIN, level, 1, true},
        // Item counts multiply damage and chances: past the highest they read as the highest.
        {"ITEM_COUNT10", 99, swords, 99, false},
        {"ITEM_COUNT10", 100, swords, 99, true},
        {"ITEM_COUNT10", INT_MAX, swords, 99, true},
        {"ITEM_COUNT10", -1, swords, 0, true},
        // A satisfaction is a sortie's seconds, an exponent the chance of a return.
        {"PARTY4_SATISFACTION", 99, satisfaction, 99, false},
        {"PARTY4_SATISFACTION", 100, satisfaction, 99, true},
        {"PARTY4_SATISFACTION", INT_MIN, satisfaction, 0, true},
        {"PARTY4_EXPONENT", -1000000, exponent, -1000000, false},
        {"PARTY4_EXPONENT", INT_MAX, exponent, 1000000, true},
        {"PARTY4_EXPONENT", INT_MIN, exponent, -1000000, true},
    };
}

// Every sum on a saved value stops at its key's range instead of wrapping: from a value at or
// near either end, the amount, what the record and the store then hold.
TEST_F(SettingTest, SumsOnSavedValuesStopAtTheirKeysRange)
{
    struct Case {
        std::string key;
        std::int32_t stored;
        std::function<void(Setting&)> add;
        std::int32_t after;
    };
    // A sum starts from the value as it is read, not as it is stored: an item count of INT_MAX
    // loads as 99, so adding 1 gives 99. Gold stops at 0 when an amount is taken away, yet a
    // negative balance is kept as a starting point: -40 + 50 = 10. The INT64_MAX and INT64_MIN
    // rows would overflow even a 64-bit sum, so the limit has to be applied without first forming
    // that sum.
    const Case cases[] = {
        {"GOLD", INT_MAX - 5, [](Setting& s) { s.addGold(300); }, INT_MAX},
        {"GOLD", 1000, [](Setting& s) { s.addGold(INT64_MAX); }, INT_MAX},
        {"GOLD", 20, [](Setting& s) { s.addGold(-30); }, 0},
        {"GOLD", 20, [](Setting& s) { s.addGold(INT64_MIN); }, 0},
        {"GOLD", 500, [](Setting& s) { s.addGold(-200); }, 300},
        {"GOLD", -40, [](Setting& s) { s.addGold(50); }, 10},
        {"DAY", INT_MAX, [](Setting& s) { s.addDay(1); }, INT_MAX},
        {"DAY", 41, [](Setting& s) { s.addDay(1); }, 42},
        {"PLAY_COUNT", INT_MAX, [](Setting& s) { s.savePlayCount(); }, INT_MAX},
        {"ITEM_COUNT4", 4, [](Setting& s) { s.addItemCount(4, 1); }, 5},
        {"ITEM_COUNT4", 99, [](Setting& s) { s.addItemCount(4, 1); }, 99},
        {"ITEM_COUNT4", INT_MAX, [](Setting& s) { s.addItemCount(4, 1); }, 99},
        {"PARTY3_MEMBER2_EXP", INT_MAX - 10, [](Setting& s) { s.addPartyMemberExp(3, 2, 64); },
         INT_MAX},
        {"PARTY3_MEMBER2_EXP", 10, [](Setting& s) { s.addPartyMemberExp(3, 2, -64); }, 0},
        {"PARTY3_MEMBER2_EXP", 10, [](Setting& s) { s.addPartyMemberExp(3, 2, 64); }, 74},
        {"PARTY1_SATISFACTION", 95, [](Setting& s) { s.addPartySatisfaction(1, 9); }, 99},
        {"PARTY1_SATISFACTION", INT_MAX, [](Setting& s) { s.addPartySatisfaction(1, 9); }, 99},
        {"PARTY1_SATISFACTION", 40, [](Setting& s) { s.addPartySatisfaction(1, 9); }, 49},
        {"PARTY6_EXPONENT", 999990, [](Setting& s) { s.addPartyExponent(6, 20.0); }, 1000000},
        {"PARTY6_EXPONENT", INT_MIN, [](Setting& s) { s.addPartyExponent(6, -3.0); }, -1000000},
        // The morning's fraction: the sum is truncated, not the amount.
        {"PARTY6_EXPONENT", -5, [](Setting& s) { s.addPartyExponent(6, 2.5); }, -2},
        {"PARTY6_EXPONENT", 50, [](Setting& s) { s.addPartyExponent(6, 3.6); }, 53},
        {"PARTY6_EXPONENT", 50, [](Setting& s) { s.addPartyExponent(6, -200.0); }, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " holding " + std::to_string(c.stored));
        // The start value goes straight into the store and is loaded by the restart, because a
        // writer would not show how a damaged value enters the sum. The result is then read from
        // the store, so it must have been saved too.
        store_->write(c.key, c.stored);
        c.add(restart());
        EXPECT_EQ(store_->read(c.key), c.after);
    }
}

TEST_F(SettingTest, OutOfRangeIndexValuesReadAsNoneDefaultOrHighestWithOneWarning)
{
    for (const BadValueCase& c : badValueCases()) {
        SCOPED_TRACE(c.key + " holding " + std::to_string(c.stored));
        store_->write(c.key, c.stored);
        Setting& s = restart();
        clearJournal();

        EXPECT_EQ(c.read(s), c.expected);
        // The second read must give the same value without adding another line, since the game may
        // read a value many times.
        EXPECT_EQ(c.read(s), c.expected);

        const std::vector<std::string> warnings = linesWith("save:");
        if (c.warns) {
            ASSERT_EQ(warnings.size(), 1u) << "one line however often it is read";
            // The line names the key, the value found and the value used instead, so a damaged
            // save can be traced from the log.
            EXPECT_THAT(warnings[0], HasSubstr(c.key + " holds " + std::to_string(c.stored)));
            EXPECT_THAT(warnings[0], HasSubstr("read as " + std::to_string(c.expected)));
        } else {
            EXPECT_TRUE(warnings.empty());
        }
        // A bad value is replaced in what the game reads, not repaired in the store. It stays
        // there until something saves that key again.
        EXPECT_EQ(store_->read(c.key), c.stored) << "the store keeps what it holds";
        EXPECT_EQ(store_->commits, 0);
        store_->write(c.key, 0);
    }
}

TEST_F(SettingTest, BadValueIsReportedAgainAfterItWasRewritten)
{
    store_->write("ROOM2_RESERVE", 12);
    Setting& s = restart();
    clearJournal();
    EXPECT_EQ(s.loadRoomReserve(2), 8);
    s.saveRoomReserve(2, 4);
    EXPECT_EQ(s.loadRoomReserve(2), 4);
    // The writer takes the 10 as it is, and the limit is applied when the value is read. Because
    // the save makes this a new bad value, it is reported once more: one line for 12 and one for
    // 10.
    s.saveRoomReserve(2, 10);
    EXPECT_EQ(s.loadRoomReserve(2), 8);
    EXPECT_EQ(linesWith("ROOM2_RESERVE holds").size(), 2u);
}

TEST_F(SettingTest, CorruptUnitKindsCountAsEmptyMembers)
{
    store_->write("PARTY0_MEMBER0", 99);
    store_->write("PARTY0_MEMBER1", 3);
    Setting& s = restart();
    // The 99 reads as 20, an empty member, so one customer is left and 32 - 1 = 31 members are
    // empty. A search for 99 finds nothing, as the counts work on the corrected kinds and not on
    // the stored ones.
    EXPECT_EQ(s.loadCustomerCount(), 1);
    EXPECT_EQ(s.searchJobCount(20), 31);
    EXPECT_EQ(s.searchJobCount(99), 0);
}

TEST_F(SettingTest, IndexArgumentsOutsideTheirRangeAnswerDefaultsAndWriteNothing)
{
    // A room without a party reads as party 8; code that forgets to check must not reach past
    // the roster.
    Setting& s = setting();
    // A new room has no party and yields 8, which is one past the last slot. The loads below must
    // answer with the fresh value of their key, so such a room looks like one with an empty party.
    const int noParty = s.loadRoomReserve(0);
    EXPECT_EQ(s.loadPartyMember(noParty, 0), 20);
    EXPECT_EQ(s.loadPartyMemberLevel(noParty, 0), 1);
    EXPECT_EQ(s.loadPartyMemberExp(0, 4), 0);
    EXPECT_EQ(s.loadPartySatisfaction(noParty), 0);
    EXPECT_EQ(s.loadPartyExponent(-1), 50);
    EXPECT_FALSE(s.loadParty(noParty));
    EXPECT_EQ(s.loadRoomReserve(8), 8);
    EXPECT_EQ(s.loadRoomPriceIndex(-1), 1);
    EXPECT_EQ(s.loadInteriorGrade(0, 8), 0);
    EXPECT_EQ(s.loadItemCount(16), 0);
    EXPECT_FALSE(s.loadCheckMonster(36));
    EXPECT_EQ(s.getRoomGrade(8), 0);

    // The same indexes on the writing side. Even dissolutionParty, which normally writes 15 keys,
    // must do nothing, so the journal stays empty.
    s.savePartyMember(noParty, 0, 3);
    s.savePartyMemberLevel(0, -1, 3);
    s.savePartyMemberExp(noParty, 0, 3);
    s.savePartySatisfaction(noParty, 3);
    s.savePartyExponent(noParty, 3);
    s.formationParty(noParty);
    s.dissolutionParty(noParty);
    s.saveRoomReserve(8, 3);
    s.saveRoomPriceIndex(8, 3);
    s.saveInteriorGrade(0, 8, 3);
    s.saveItemCount(-1, 3);
    s.saveCheckMonster(36, true);
    EXPECT_TRUE(store_->journal.empty());
    // Forming party 8 was refused without marking another slot as taken, so slot 0 is still the
    // first free one.
    EXPECT_EQ(s.loadEmptyPartySlot(), 0);
    // The refusal is not silent: the log names the kind of index and its value.
    EXPECT_FALSE(linesWith("save: party index 8").empty());
}

// Vacating the inn leaves every room at the default price with no party, and all of it
// reaches the store in one commit, never a reserve without its party.
TEST_F(SettingTest, VacatingEveryRoomEmptiesEachRoomInOneCommit)
{
    Setting& s = setting();
    // Party and room share a number here, so each room is occupied by a party with one member and
    // has an index other than the default.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        s.formationParty(room);
        s.savePartyMember(room, 0, 3);
        s.saveRoomReserve(room, room);
        s.saveRoomPriceIndex(room, 5);
    }
    const int commits = store_->commits;
    s.vacateEveryRoom();
    // Dissolving the eight parties one after another would take 8 * 15 = 120 commits before any
    // room was reset, so the writes have to be gathered and flushed together at the end.
    EXPECT_EQ(store_->commits, commits + 1);
    // Runs on the record and again after a restart, so a change that reached just one of the two
    // fails. It also checks that slot 0 is free, which means the party flags were cleared too.
    const auto expectVacant = [](const Setting& read) {
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            EXPECT_EQ(read.loadRoomReserve(room), Setting::kNoParty) << room;
            EXPECT_EQ(read.loadRoomPriceIndex(room), Setting::kDefaultPriceIndex) << room;
            EXPECT_EQ(read.loadPartyMember(room, 0), Setting::kEmptyMember) << room;
        }
        EXPECT_EQ(read.loadEmptyPartySlot(), 0);
    };
    expectVacant(s);
    expectVacant(restart());
}

// A purchase takes the price and saves what it buys in one commit, or, short of gold, changes
// nothing and buys nothing.
TEST_F(SettingTest, PayingWithGoldTakesThePriceWithWhatItBuysOrNothing)
{
    struct Case {
        std::int32_t gold;
        std::int32_t price;
        bool paid;
    };
    // More gold than the price, exactly the price and one short of it. Paying the exact price is
    // allowed and leaves 0; with 299 the balance stays at 299.
    for (const Case c : {Case{500, 300, true}, Case{300, 300, true}, Case{299, 300, false}}) {
        Setting& s = setting();
        s.saveGold(c.gold);
        s.saveItemCount(0, 0);
        // Counted after the two saves above, which commit by themselves, so the difference below
        // belongs to the purchase alone.
        const int commits = store_->commits;
        // The callback holds what is bought, and it runs just when the gold suffices. addItemCount
        // would otherwise flush on its own, so the single commit shows that price and item reach
        // the store together and a cut-off cannot leave one without the other.
        EXPECT_EQ(payGold(s, c.price, [&] { s.addItemCount(0, 1); }), c.paid) << c.gold;
        EXPECT_EQ(s.gold(), c.paid ? c.gold - c.price : c.gold) << c.gold;
        EXPECT_EQ(s.loadItemCount(0), c.paid ? 1 : 0) << c.gold;
        EXPECT_EQ(store_->commits, commits + (c.paid ? 1 : 0)) << c.gold;
        EXPECT_EQ(restart().gold(), c.paid ? c.gold - c.price : c.gold) << c.gold;
    }
}

}  // namespace
