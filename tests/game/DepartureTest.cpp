// The departure: the lodgers' walk out and how long it takes, the night's experience, and the
// recruits a bard-led party may take on.
#include <gtest/gtest.h>

#include <vector>

#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/Departure.h"
#include "game/save/Setting.h"

namespace {

using gametest::GameFixture;

constexpr std::int32_t kBrave = 0;
constexpr std::int32_t kBard = 6;
constexpr std::int32_t kWitch = 7;
constexpr std::int32_t kTraveller = 18;

class DepartureTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
    }

    // Party `slot` lodged in room `room` with the members given from slot 0.
    void lodge(int room, int slot, const std::vector<std::int32_t>& kinds, std::int32_t exp = 0)
    {
        setting().formationParty(slot);
        for (int m = 0; m < static_cast<int>(kinds.size()); ++m) {
            setting().savePartyMember(slot, m, kinds[m]);
            setting().savePartyMemberExp(slot, m, exp);
        }
        setting().saveRoomReserve(room, slot);
    }

    void depart()
    {
        startGame();
        game().screen().titlePicture->setVisible(false);
        game().departure().startDepartureFase();
    }
};

// The departure ends once the last room's lodgers have climbed out: (2 m + 1) x 0.3 + 6.6 s, m
// being how far down the corridor the last reserved room lies.
TEST_F(DepartureTest, TheWalkOutLastsUntilTheFarthestRoomHasLeft)
{
    struct Case {
        const char* name;
        std::vector<int> rooms;
        float seconds;
    };
    const Case cases[] = {
        {"every room", {0, 1, 2, 3, 4, 5, 6, 7}, 9.3f},
        {"the top left room", {0}, 6.9f},
        {"the bottom right room", {7}, 9.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int room : c.rooms) {
            lodge(room, room, {kTraveller});
        }
        depart();
        stepSeconds(c.seconds - 0.1f);
        EXPECT_EQ(setting().GAME_STATUS(), kStatusDeparture);
        stepSeconds(0.2f);
        EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting().dissolutionParty(room);
            setting().saveRoomReserve(room, Setting::kNoParty);
        }
    }
}

TEST_F(DepartureTest, LodgersOfAnEmptyNightStayWhereTheyAre)
{
    lodge(2, 0, {kTraveller});
    depart();
    const BattleCharacter* away = game().screen().battleCustomers.at(4 * 5).get();
    const engine::Vec2 before = away->getPosition();
    EXPECT_EQ(away->getKind(), Setting::kEmptyMember) << "room 6 is not redressed";
    const BattleCharacter* leaving = game().screen().battleCustomers.at(4 * 2).get();
    EXPECT_EQ(leaving->getKind(), kTraveller);
    EXPECT_TRUE(leaving->isVisible());
    // Room 3's lodgers set off 2.1 s in and reach the corridor 1.2 s later.
    stepSeconds(4.0f);
    EXPECT_EQ(away->getPosition(), before);
    EXPECT_GT(leaving->getPositionY(), 600.0f - 160.0f * 2) << "on the way up the corridor";
}

// Four experience a chapter for every lodger but travellers and merchants, and a level when the
// experience passes the next one; at chapter 0 no experience.
TEST_F(DepartureTest, LodgersGainTheNightsExperience)
{
    struct Case {
        std::int32_t stage;
        std::int32_t expAfter;
    };
    for (const Case& c : {Case{0, 100}, Case{3, 112}, Case{10, 140}}) {
        SCOPED_TRACE(c.stage);
        setting().saveCurrentStage(c.stage);
        lodge(0, 0, {kBrave, Setting::kEmptyMember, kWitch, kTraveller}, 100);
        setting().savePartyMemberLevel(0, 0, 1);
        depart();
        stepSeconds(7.0f);
        ASSERT_EQ(setting().GAME_STATUS(), kStatusPrepare);
        EXPECT_EQ(setting().loadPartyMemberExp(0, 0), c.expAfter);
        EXPECT_EQ(setting().loadPartyMemberExp(0, 2), c.expAfter);
        EXPECT_EQ(setting().loadPartyMemberExp(0, 3), 100) << "a traveller gains nothing";
        EXPECT_EQ(setting().loadPartyMemberLevel(0, 0), 2) << "one level a night at most";

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

// A bard's party draws once: above 0.85 a sword-bearer for slot 1, above 0.7 a mage for the
// back row, where a seer takes slot 2 and pushes its holder back; else nobody.
TEST_F(DepartureTest, ABardMayBringARecruit)
{
    int branches[3] = {};
    for (long seed = 1; seed <= 80; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        const double u = engine::Random::nextFloat();
        const float v = engine::Random::nextFloat();
        lodge(0, 0, {kBard, Setting::kEmptyMember, kWitch, Setting::kEmptyMember}, 30);
        setting().savePartyMemberLevel(0, 0, 4);
        startGame();
        game().screen().titlePicture->setVisible(false);
        engine::Random::seed(seed);
        game().departure().endDepartureFase();

        const std::int32_t second = setting().loadPartyMember(0, 1);
        const std::int32_t third = setting().loadPartyMember(0, 2);
        const std::int32_t fourth = setting().loadPartyMember(0, 3);
        if (u > 0.85) {
            ++branches[0];
            EXPECT_EQ(second, v > 0.5f ? 1 : 3);
            EXPECT_EQ(setting().loadPartyMemberLevel(0, 1), 4);
        } else if (u > 0.7) {
            ++branches[1];
            EXPECT_EQ(second, Setting::kEmptyMember);
            if (v > 0.25f) {
                EXPECT_EQ(third, kWitch);
                EXPECT_EQ(fourth, v > 0.75f ? 13 : v > 0.5f ? 14 : 15);
            } else {
                EXPECT_EQ(third, 8) << "the seer takes slot 2";
                EXPECT_EQ(fourth, kWitch) << "and the witch moves back";
            }
        } else {
            ++branches[2];
            EXPECT_EQ(second, Setting::kEmptyMember);
            EXPECT_EQ(fourth, Setting::kEmptyMember);
        }
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(0);
    }
    for (int branch : branches) {
        EXPECT_GT(branch, 0);
    }
}

}  // namespace
