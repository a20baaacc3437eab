// The party formation after a won night: who may join the party across the corridor, where the
// joiner lands in its new party, and the story that follows.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "Draws.h"
#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/inn/Departure.h"
#include "game/save/Setting.h"

namespace {

using gametest::Draws;
using gametest::GameFixture;

constexpr std::int32_t kBrave = 0;
constexpr std::int32_t kWarrior = 2;
constexpr std::int32_t kWitch = 7;
constexpr std::int32_t kFireMage = 9;
// Marks an empty slot in the four-entry member lists below, which run from slot 0 to slot 3. Slots
// 0 and 1 are the front half, 2 and 3 the back half.
constexpr std::int32_t kE = Setting::kEmptyMember;
// The host lodges in the top left room, the joiner across the corridor.
constexpr int kHostRoom = 0;
// Rooms that face each other are four apart: 0 and 4 here, 7 and 3 for the second pair further
// down.
constexpr int kJoinerRoom = 4;
// These number the parties in the store, not the rooms. lodge() ties a party to its room through
// the room's reservation.
constexpr int kHost = 0;
constexpr int kJoiner = 1;

// The tests write parties into the settings with lodge(), let the departure code work on them, and
// read the host's party back with members(). The settings outlive a game layer, so a test that
// runs several cases has to clear them itself.
class PartyFormationTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
    }

    // `kinds` needs an entry for each member slot, with kE for the empty ones, since it is read by
    // index without a check. The level is 3 + m, so it later tells which slot a member came from:
    // level 5 means slot 2.
    void lodge(int room, int slot, const std::vector<std::int32_t>& kinds)
    {
        setting().formationParty(slot);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(slot, m, kinds[m]);
            setting().savePartyMemberLevel(slot, m, 3 + m);
        }
        setting().saveRoomReserve(room, slot);
    }

    // Empty slots are kept in the list, so comparing it with an expected party checks the
    // positions as well as the members.
    std::vector<std::int32_t> members(int slot)
    {
        std::vector<std::int32_t> kinds;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            kinds.push_back(setting().loadPartyMember(slot, m));
        }
        return kinds;
    }

    // Both rooms fought tonight; the draw lets a joiner join.
    void formAfterAWonNight(bool sortied = true)
    {
        startGame();
        game().screen().titlePicture->setVisible(false);
        // The flags belong to the running game's day, so they can be set only after startGame().
        game().dayState().sortiedTonight[kHostRoom] = sortied;
        game().dayState().sortiedTonight[kJoinerRoom] = sortied;
        // Looks for a seed whose first number is above 0.25, the limit that holds without any of
        // item 2. The generator is then seeded again because the check used that number up. This
        // comes after startGame(), and nothing that draws may be put between it and the start of
        // the phase.
        for (long seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if (engine::Random::nextFloat() > 0.25f) {
                engine::Random::seed(seed);
                break;
            }
        }
        // Drops the lines written so far, so that the tests count only what the formation logs.
        takeLog();
        game().departure().startPartyFormationFase();
    }
};

// These two parties would fit together, as a later test shows with the same members. Only the
// missing fight keeps them apart, and the story status is reached without a single frame being
// stepped.
TEST_F(PartyFormationTest, NobodyJoinsWhereNobodyFought)
{
    lodge(kHostRoom, kHost, {kBrave, kE, kE, kE});
    lodge(kJoinerRoom, kJoiner, {kWarrior, kE, kE, kE});
    formAfterAWonNight(false);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory) << "the story follows at once";
    EXPECT_FALSE(game().departure().isJoining(kJoinerRoom));
}

// The host's slots 0 and 1 are both taken, and its free slots 2 and 3 are of no use to a joiner
// from the front. The joiner's party stays as it was.
TEST_F(PartyFormationTest, AFrontLineJoinerNeedsAFreeFrontSlot)
{
    lodge(kHostRoom, kHost, {kBrave, kWarrior, kE, kE});
    lodge(kJoinerRoom, kJoiner, {kWarrior, kE, kE, kE});
    formAfterAWonNight();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_TRUE(setting().loadParty(kJoiner));
}

// The first two lists are the parties before the phase and the third is the host's afterwards.
// `logged` is the start of a line that must come exactly once; the slot in it counts from 1, so
// "slot 2" is index 1.
struct JoinCase {
    const char* name;
    std::vector<std::int32_t> host;
    std::vector<std::int32_t> joiner;
    std::vector<std::int32_t> hostAfter;
    const char* logged;
};

// The joiner is placed by its first member, though the test let it in by its last; a witch
// landing in slot 3 takes slot 2 and pushes its holder back.
TEST_F(PartyFormationTest, TheJoinerLandsByItsFirstMember)
{
    // In the second case the joiner's last member is a fire mage and the host's back half is free,
    // so it is let in. Its first member, a warrior, then looks for a front slot, finds 0 and 1
    // taken, and the host stays unchanged. In the third, the witch first lands at index 3, logged
    // as slot 4, and then changes places with the fire mage at index 2.
    const JoinCase cases[] = {
        {"a lone warrior takes the free front slot",
         {kBrave, kE, kWitch, kWitch},
         {kWarrior, kE, kE, kE},
         {kBrave, kWarrior, kWitch, kWitch},
         "party 0 slot 2 "},
        {"front first, back last, host's front full",
         {kBrave, kWarrior, kE, kE},
         {kWarrior, kE, kFireMage, kE},
         {kBrave, kWarrior, kE, kE},
         "party empty error"},
        {"a witch in slot 3 pushes slot 2 back",
         {kBrave, kE, kFireMage, kE},
         {kE, kE, kWitch, kE},
         {kBrave, kE, kWitch, kFireMage},
         "party 0 slot 4 "},
    };
    for (const JoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        lodge(kHostRoom, kHost, c.host);
        lodge(kJoinerRoom, kJoiner, c.joiner);
        formAfterAWonNight();
        EXPECT_EQ(setting().GAME_STATUS(), kStatusPartyFormation);
        EXPECT_TRUE(game().departure().isJoining(kJoinerRoom));
        stepSeconds(3.95f);
        EXPECT_TRUE(game().screen().friendMessage->isVisible());
        // By now 9.95 seconds have been stepped since the phase began. The joiner has been moved,
        // its party is gone and its room is free, so the story has taken over.
        stepSeconds(6.0f);
        EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
        EXPECT_EQ(members(kHost), c.hostAfter);
        EXPECT_FALSE(setting().loadParty(kJoiner)) << "the joiner's party is dissolved";
        EXPECT_EQ(setting().loadRoomReserve(kJoinerRoom), Setting::kNoParty);
        EXPECT_EQ(linesStartingWith(takeLog(), c.logged).size(), 1u);

        // The next case needs a new game on a clean store. The layer leaves the scene before the
        // shared instance is released. The host's party and room are cleared by hand, while the
        // game has already cleared the joiner's.
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(kHost);
        setting().saveRoomReserve(kHostRoom, Setting::kNoParty);
    }
}

// Who may host and who may join, over the item 2 count, against the draw the rules make for
// each room that may host, in the order of the host rooms. A second pair on the bottom floor,
// hosted from the right, always may: its result shows that a pair which may not join draws
// nothing.
TEST_F(PartyFormationTest, WhoMayHostAndWhoMayJoinDrawInTheOrderOfTheRooms)
{
    struct Case {
        const char* name;
        std::vector<std::int32_t> host;
        std::vector<std::int32_t> joiner;
        // Says only that the rules allow the pair. Whether the joiner really comes is then up to
        // the draw, so a true here can still end without a join.
        bool mayJoin;
        // The last three members have defaults, so a case names them only where it differs from a
        // pair that fought and holds none of item 2.
        std::int32_t item2 = 0;
        bool hostFought = true;
        bool joinerFought = true;
    };
    const Case cases[] = {
        {"a brave hosts a warrior", {kBrave, kE, kE, kE}, {kWarrior, kE, kE, kE}, true},
        {"with ten of item 2", {kBrave, kE, kE, kE}, {kWarrior, kE, kE, kE}, true, 10},
        {"with 25 of item 2", {kBrave, kE, kE, kE}, {kWarrior, kE, kE, kE}, true, 25},
        {"a big brave in the last slot hosts",
         {kWarrior, kE, kE, 22},
         {kE, kE, kFireMage, kE},
         true},
        {"the sage, the gladiator and the butler may join",
         {kBrave, kE, kE, kE},
         {23, 25, 24, kE},
         true},
        {"a lone sage may join", {kWitch, kE, kE, kBrave}, {kE, kE, 24, kE}, true},
        {"a lone gladiator may join", {kE, kE, kWitch, 22}, {kE, 23, kE, kE}, true},
        {"a princess does not host", {21, kE, kE, kE}, {kWarrior, kE, kE, kE}, false},
        {"a warrior does not host", {kWarrior, kE, kE, kE}, {kWarrior, kE, kE, kE}, false},
        {"a full party does not host",
         {kBrave, kWarrior, kWitch, kFireMage},
         {kWarrior, kE, kE, kE},
         false},
        {"a back-row joiner needs a free back slot",
         {kBrave, kE, kWitch, kFireMage},
         {kE, kE, kFireMage, kE},
         false},
        {"a party reaching the back row needs a free back slot",
         {kBrave, kE, kWitch, kFireMage},
         {kWarrior, kE, kFireMage, kE},
         false},
        {"nobody across the corridor", {kBrave, kE, kE, kE}, {}, false},
        {"the host did not fight", {kBrave, kE, kE, kE}, {kWarrior, kE, kE, kE}, false, 0, false},
        {"the joiner did not fight",
         {kBrave, kE, kE, kE},
         {kWarrior, kE, kE, kE},
         false,
         0,
         true,
         false},
    };
    // The witch in slot 2 could join by herself, and the host has room for her. So what turns the
    // party away is the kind in its last slot.
    std::vector<Case> refusing;
    for (const std::int32_t kind : {0, 6, 16, 18, 19, 21, 22}) {
        refusing.push_back(
            {"one who never joins", {kBrave, kE, kE, kE}, {kE, kE, kWitch, kind}, false});
    }
    // The second pair has its host in the higher room number, the other way round from rooms 0 and
    // 4. It is in place for every case and draws after the first pair, as room 7 comes after room
    // 0.
    constexpr int kWitnessHostRoom = 7;
    constexpr int kWitnessJoinerRoom = 3;
    constexpr int kWitnessHost = 2;
    constexpr int kWitnessJoiner = 3;
    constexpr int kSeeds = 12;
    setting().saveCurrentStage(5);
    // One game serves all the cases. Each seed below rewrites the parties, reservations and flags
    // instead of starting a new one.
    startGame();
    game().screen().titlePicture->setVisible(false);
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.insert(all.end(), refusing.begin(), refusing.end());
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        setting().saveItemCount(2, c.item2);
        int joined = 0;
        for (long seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            // An earlier run leaves its parties and reservations behind. Without clearing them,
            // the case with nobody across the corridor would still find a joiner in room 4.
            for (int slot = 0; slot < Setting::kPartyCount; ++slot) {
                setting().dissolutionParty(slot);
            }
            for (int room = 0; room < Setting::kRoomCount; ++room) {
                setting().saveRoomReserve(room, Setting::kNoParty);
            }
            lodge(kHostRoom, kHost, c.host);
            if (!c.joiner.empty()) {
                lodge(kJoinerRoom, kJoiner, c.joiner);
            }
            lodge(kWitnessHostRoom, kWitnessHost, {kE, kE, kE, kBrave});
            lodge(kWitnessJoinerRoom, kWitnessJoiner, {kE, kE, kWitch, kE});
            game().dayState().sortiedTonight = {};
            game().dayState().sortiedTonight[kHostRoom] = c.hostFought;
            game().dayState().sortiedTonight[kJoinerRoom] = c.joinerFought;
            game().dayState().sortiedTonight[kWitnessHostRoom] = true;
            game().dayState().sortiedTonight[kWitnessJoinerRoom] = true;

            // Each of item 2 lowers the limit by 0.01: none gives 0.25, ten give 0.15, and 25 give
            // 0, which any draw above zero passes.
            const double threshold = 0.25 - 0.01 * c.item2;
            Draws r(seed);
            // The && stops before r.next() when the pair may not join, so no number is used up.
            // The second pair then gets the first number instead of the second. If the game drew
            // for a refused pair, the second pair's result would come from the wrong number and
            // differ for some seeds.
            const bool joins = c.mayJoin && static_cast<double>(r.next()) > threshold;
            const bool witnessJoins = static_cast<double>(r.next()) > threshold;
            // Seeded directly before the phase, so that the game's first draw is the first number
            // that `r` gave for the same seed.
            engine::Random::seed(seed);
            game().departure().startPartyFormationFase();
            EXPECT_EQ(game().departure().isJoining(kJoinerRoom), joins);
            EXPECT_EQ(game().departure().isJoining(kWitnessJoinerRoom), witnessJoins);
            EXPECT_FALSE(game().departure().isJoining(kHostRoom));
            EXPECT_FALSE(game().departure().isJoining(kWitnessHostRoom));
            joined += joins ? 1 : 0;
        }
        // Below 25 of item 2, the twelve seeds must give at least one join and one refusal. With
        // only one outcome, the comparisons above would say little about the limit.
        if (c.mayJoin && c.item2 < 25) {
            EXPECT_GT(joined, 0);
            EXPECT_LT(joined, kSeeds) << "the seeds reach both sides of the threshold";
        } else if (c.mayJoin) {
            EXPECT_EQ(joined, kSeeds) << "from 25 of item 2 every draw passes";
        }
    }
}

// A joiner from the front row takes the host's first free front slot, one from the back row
// slot 2 if it is free, else slot 3 (a witch taking slot 2 and pushing its holder back), with
// its own level and experience; the member pushed back keeps its own.
TEST_F(PartyFormationTest, TheJoinerTakesTheFirstFreeSlotOfItsHalf)
{
    // Where each member of the host afterwards came from: the host's slot 0-3, the joiner's
    // slot 0-3 as 10-13, or -1 for an empty slot.
    struct LandingCase {
        JoinCase join;
        // In the last case {0, -1, 13, 2} means that slot 0 kept its member, slot 1 is empty, slot
        // 2 holds the joiner's slot 3, and slot 3 holds the member that was in the host's slot 2.
        std::array<int, 4> cameFrom;
    };
    // The two cases logged as slot 4 differ only in who arrives. With slot 2 taken, both newcomers
    // go to index 3. The fire mage stays there, while the witch moves on to index 2, so the log
    // names the slot she had before the change.
    const LandingCase cases[] = {
        {{"front: slot 0 before slot 1",
          {kE, kE, kBrave, kE},
          {kWarrior, kE, kE, kE},
          {kWarrior, kE, kBrave, kE},
          "party 0 slot 1 "},
         {10, -1, 2, -1}},
        {{"front: slot 1 when slot 0 is taken",
          {kBrave, kE, kE, kE},
          {kE, kWarrior, kE, kE},
          {kBrave, kWarrior, kE, kE},
          "party 0 slot 2 "},
         {0, 11, -1, -1}},
        {{"back: slot 2 before slot 3",
          {kBrave, kE, kE, kE},
          {kE, kE, kE, kFireMage},
          {kBrave, kE, kFireMage, kE},
          "party 0 slot 3 "},
         {0, -1, 13, -1}},
        {{"back: a mage takes slot 3 behind slot 2",
          {kBrave, kE, kWitch, kE},
          {kE, kE, kFireMage, kE},
          {kBrave, kE, kWitch, kFireMage},
          "party 0 slot 4 "},
         {0, -1, 2, 12}},
        {{"back: a witch from slot 3 takes slot 2",
          {kBrave, kE, kFireMage, kE},
          {kE, kE, kE, kWitch},
          {kBrave, kE, kWitch, kFireMage},
          "party 0 slot 4 "},
         {0, -1, 13, 2}},
    };
    for (const LandingCase& landing : cases) {
        const JoinCase& c = landing.join;
        SCOPED_TRACE(c.name);
        lodge(kHostRoom, kHost, c.host);
        lodge(kJoinerRoom, kJoiner, c.joiner);
        // Every member's experience names its party and slot: 100 x party + 10 x slot.
        for (const int slot : {kHost, kJoiner}) {
            for (int m = 0; m < Setting::kMemberCount; ++m) {
                // Levels repeat between the two parties, since both use 3 + slot, but these values
                // do not: the host's slot 2 gets 20 and the joiner's slot 3 gets 130.
                setting().savePartyMemberExp(slot, m, 100 * slot + 10 * m);
            }
        }
        formAfterAWonNight();
        ASSERT_TRUE(game().departure().isJoining(kJoinerRoom));
        // Finishes the move by a direct call, so no time has to be stepped as in the test that
        // waits for the message.
        game().departure().completeSolicitParty();
        EXPECT_EQ(members(kHost), c.hostAfter);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            const int from = landing.cameFrom[m];
            if (from < 0) {
                continue;
            }
            SCOPED_TRACE("member " + std::to_string(m));
            // Undoes the numbering: 13 is the joiner's slot 3, so level 6 and experience 130 are
            // expected, while 2 is the host's own slot 2 with level 5 and experience 20.
            const int slot = from >= 10 ? kJoiner : kHost;
            const int was = from % 10;
            EXPECT_EQ(setting().loadPartyMemberLevel(kHost, m), 3 + was);
            EXPECT_EQ(setting().loadPartyMemberExp(kHost, m), 100 * slot + 10 * was);
        }
        EXPECT_EQ(linesStartingWith(takeLog(), c.logged).size(), 1u);
        EXPECT_FALSE(setting().loadParty(kJoiner));

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(kHost);
        setting().saveRoomReserve(kHostRoom, Setting::kNoParty);
    }
}

}  // namespace
