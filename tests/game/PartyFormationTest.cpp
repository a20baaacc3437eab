// The party formation after a won night: who may join the party across the corridor, where the
// joiner lands in its new party, and the story that follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/inn/Departure.h"
#include "game/save/Setting.h"

namespace {

using gametest::GameFixture;

constexpr std::int32_t kBrave = 0;
constexpr std::int32_t kWarrior = 2;
constexpr std::int32_t kWitch = 7;
constexpr std::int32_t kFireMage = 9;
constexpr std::int32_t kE = Setting::kEmptyMember;
// The host lodges in the top left room, the joiner across the corridor.
constexpr int kHostRoom = 0;
constexpr int kJoinerRoom = 4;
constexpr int kHost = 0;
constexpr int kJoiner = 1;

class PartyFormationTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
    }

    void lodge(int room, int slot, const std::vector<std::int32_t>& kinds)
    {
        setting().formationParty(slot);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(slot, m, kinds[m]);
            setting().savePartyMemberLevel(slot, m, 3 + m);
        }
        setting().saveRoomReserve(room, slot);
    }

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
        game().dayState().sortiedTonight[kHostRoom] = sortied;
        game().dayState().sortiedTonight[kJoinerRoom] = sortied;
        for (long seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if (engine::Random::nextFloat() > 0.25f) {
                engine::Random::seed(seed);
                break;
            }
        }
        takeLog();
        game().departure().startPartyFormationFase();
    }
};

TEST_F(PartyFormationTest, NobodyJoinsWhereNobodyFought)
{
    lodge(kHostRoom, kHost, {kBrave, kE, kE, kE});
    lodge(kJoinerRoom, kJoiner, {kWarrior, kE, kE, kE});
    formAfterAWonNight(false);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory) << "the story follows at once";
    EXPECT_FALSE(game().departure().isJoining(kJoinerRoom));
}

TEST_F(PartyFormationTest, AFrontLineJoinerNeedsAFreeFrontSlot)
{
    lodge(kHostRoom, kHost, {kBrave, kWarrior, kE, kE});
    lodge(kJoinerRoom, kJoiner, {kWarrior, kE, kE, kE});
    formAfterAWonNight();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
    EXPECT_TRUE(setting().loadParty(kJoiner));
}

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
        stepSeconds(6.0f);
        EXPECT_EQ(setting().GAME_STATUS(), kStatusStory);
        EXPECT_EQ(members(kHost), c.hostAfter);
        EXPECT_FALSE(setting().loadParty(kJoiner)) << "the joiner's party is dissolved";
        EXPECT_EQ(setting().loadRoomReserve(kJoinerRoom), Setting::kNoParty);
        EXPECT_EQ(linesStartingWith(takeLog(), c.logged).size(), 1u);

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(kHost);
        setting().saveRoomReserve(kHostRoom, Setting::kNoParty);
    }
}

}  // namespace
