// The departure: the lodgers' walk out and how long it takes, the night's experience, and the
// recruits a bard-led party may take on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Draws.h"
#include "GameFixture.h"
#include "engine/base/Random.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/Departure.h"
#include "game/save/Setting.h"

namespace {

using gametest::Draws;
using gametest::GameFixture;

constexpr std::int32_t kBrave = 0;
constexpr std::int32_t kBard = 6;
constexpr std::int32_t kWitch = 7;
constexpr std::int32_t kTraveller = 18;
constexpr std::int32_t kMerchant = 19;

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

// Each lodger walks to the corridor after its room's start delay, 0.3 s x (3 x floor + 1, one
// more on the right), the first in 1.2 s and the one in slot k in (4 + k - e) x 0.3 s, e the empty
// slots up to and including its own; then it climbs 1200 in 4.5 s. The door opens at the start
// delay for 1.5 s and the room's run sound plays then.
TEST_F(DepartureTest, EachLodgerReachesTheCorridorInItsOwnTime)
{
    constexpr std::int32_t kE = Setting::kEmptyMember;
    struct Lodging {
        int room;
        std::array<std::int32_t, 4> kinds;
    };
    const Lodging lodgings[] = {
        {1, {kE, kBrave, kE, kWitch}},
        {4, {kE, kE, kWitch, kBrave}},
        {6, {kBrave, kE, kWitch, kE}},
    };
    for (int i = 0; i < 3; ++i) {
        const Lodging& l = lodgings[i];
        lodge(l.room, i, std::vector<std::int32_t>(l.kinds.begin(), l.kinds.end()));
    }
    depart();
    const auto fighter = [&](int room, int k) {
        return game().screen().battleCustomers.at(4 * room + k).get();
    };
    struct Frame {
        std::vector<engine::Vec2> positions;
        std::vector<bool> facingRight;
        std::vector<bool> doors;
        std::int32_t status;
    };
    std::vector<Frame> frames;
    std::vector<int> runSounds;
    for (int frame = 0; frame <= 9 * 60; ++frame) {
        Frame f;
        for (const Lodging& l : lodgings) {
            for (int k = 0; k < 4; ++k) {
                f.positions.push_back(fighter(l.room, k)->getPosition());
                f.facingRight.push_back(fighter(l.room, k)->isFacingRight());
            }
            f.doors.push_back(game().screen().doorItems.at(l.room)->isVisible());
        }
        f.status = setting().GAME_STATUS();
        frames.push_back(f);
        for (const std::string& sound : takeAudio()) {
            if (sound == "playEffect run.wav") {
                runSounds.push_back(frame);
            }
        }
        stepFrames(1);
    }
    const auto at = [&](float seconds, int offset) -> const Frame& {
        return frames.at(static_cast<int>(std::lround(seconds * 60.0f)) + offset);
    };

    std::vector<float> starts;
    for (int i = 0; i < 3; ++i) {
        const Lodging& l = lodgings[i];
        SCOPED_TRACE("room " + std::to_string(l.room));
        const bool left = l.room < 4;
        const float start = 0.3f * static_cast<float>(3 * (l.room % 4) + 1 + (left ? 0 : 1));
        starts.push_back(start);
        const float y = 600.0f - 160.0f * static_cast<float>(l.room % 4);
        const float corridorX = left ? 280.0f : 360.0f;
        int empty = 0;
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE("fighter " + std::to_string(k));
            empty += l.kinds[k] == kE ? 1 : 0;
            const float walk = k == 0 ? 1.2f : static_cast<float>(4 + k - empty) * 0.3f;
            const std::size_t index = 4 * i + k;
            EXPECT_EQ(at(start, -3).positions[index], frames.front().positions[index])
                << "waits for its room's turn";
            EXPECT_EQ(at(start + walk, -4).facingRight[index], left) << "facing the corridor";
            EXPECT_NE(at(start + walk, -4).positions[index].x, corridorX);
            EXPECT_EQ(at(start + walk, -4).positions[index].y, y);
            EXPECT_EQ(at(start + walk, 4).positions[index].x, corridorX);
            EXPECT_GT(at(start + walk, 4).positions[index].y, y) << "climbing";
            EXPECT_LT(at(start + walk + 4.5f, -4).positions[index].y, y + 1200.0f);
            EXPECT_EQ(at(start + walk + 4.5f, 4).positions[index],
                      engine::Vec2(corridorX, y + 1200.0f));
        }
        EXPECT_TRUE(at(start, -3).doors[i]);
        EXPECT_FALSE(at(start, 3).doors[i]);
        EXPECT_FALSE(at(start + 1.5f, -3).doors[i]);
        EXPECT_TRUE(at(start + 1.5f, 3).doors[i]);
    }
    std::sort(starts.begin(), starts.end());
    ASSERT_EQ(runSounds.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(runSounds[i], starts[i] * 60.0f, 2.0f) << "start " << starts[i];
    }
    // Room 6 is the last to set off, third floor on the right: (2 x 3 + 1) x 0.3 s, then the
    // longest walk and the climb.
    EXPECT_EQ(at(8.7f, -3).status, kStatusDeparture);
    EXPECT_EQ(at(8.7f, 3).status, kStatusPrepare);
}

// The night's experience and the bard's recruit go room by room and slot by slot: a recruit
// copies its leader's level and experience as they stand when the leader's party slot comes up,
// so after the leader's grant only when the leader lodges in a room numbered no higher than its
// party slot. A recruit gains nothing itself that morning.
TEST_F(DepartureTest, ARecruitCopiesItsLeaderAsTheLeadersTurnFindsIt)
{
    struct Case {
        const char* name;
        int room;
        int slot;
        std::int32_t level;
        std::int32_t exp;
        std::int32_t stage;
        bool frontRecruit;  // the draw brings a fighter for slot 1, else a mage for slot 2
    };
    const Case cases[] = {
        {"room 2, slot 2: after the grant", 2, 2, 3, 60, 5, true},
        {"room 5, slot 1: before the grant", 5, 1, 3, 60, 5, false},
        {"room 0, slot 6: after the grant", 0, 6, 2, 30, 4, false},
        {"room 1, slot 4: after the grant, a level up", 1, 4, 1, 8, 1, true},
        {"room 7, slot 3: before the grant and its level up", 7, 3, 1, 8, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setting().saveCurrentStage(c.stage);
        lodge(c.room, c.slot, {kBard, Setting::kEmptyMember, Setting::kEmptyMember, kMerchant},
              c.exp);
        setting().savePartyMemberLevel(c.slot, 0, c.level);
        // A seed whose draw brings a recruit: above 0.85 into slot 1, above 0.7 into slot 2.
        long seed = 1;
        for (;; ++seed) {
            const double u = Draws(seed).next();
            if (c.frontRecruit ? u > 0.85 : u > 0.7 && u <= 0.85) {
                break;
            }
        }
        Draws r(seed);
        const double u = r.next();
        const float v = r.next();
        const int recruitSlot = u > 0.85 ? 1 : 2;
        const std::int32_t recruitKind = u > 0.85    ? (v > 0.5f ? 1 : 3)
                                         : v > 0.75f ? 13
                                         : v > 0.5f  ? 14
                                         : v > 0.25f ? 15
                                                     : 8;
        const std::int32_t granted = c.exp + 4 * c.stage;
        const std::int32_t threshold = 5 * c.level * (c.level + 1) * (c.level + 2) / 3;
        const std::int32_t leveled = granted > threshold ? c.level + 1 : c.level;
        const bool after = c.room <= c.slot;

        depart();
        engine::Random::seed(seed);
        game().departure().endDepartureFase();
        EXPECT_EQ(setting().loadPartyMemberExp(c.slot, 0), granted);
        EXPECT_EQ(setting().loadPartyMemberLevel(c.slot, 0), leveled);
        EXPECT_EQ(setting().loadPartyMember(c.slot, recruitSlot), recruitKind);
        EXPECT_EQ(setting().loadPartyMemberExp(c.slot, recruitSlot), after ? granted : c.exp);
        EXPECT_EQ(setting().loadPartyMemberLevel(c.slot, recruitSlot), after ? leveled : c.level);
        EXPECT_EQ(setting().loadPartyMemberExp(c.slot, 3), c.exp) << "a merchant gains nothing";

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(c.slot);
        setting().saveRoomReserve(c.room, Setting::kNoParty);
    }
}

}  // namespace
