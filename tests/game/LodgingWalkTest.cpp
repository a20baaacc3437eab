// Choosing a room by its door and the walk into it, for parties with empty member slots: the
// selection follows the last acceptable door tapped and only a second tap on the selected door
// lodges; the party lines up in front of the chosen door and walks in through it, each walker to
// its own spot beyond the screen edge, every spot counting the empty slots before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "Draws.h"
#include "PrepareFixture.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/Reception.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"

namespace {

using gametest::PrepareFixture;

constexpr std::int32_t kE = Setting::kEmptyMember;
const engine::Vec2 kOpenButton = gametest::onInn(320.0f, 828.0f);
const std::string kTapSound = "playEffect tap_1.wav";

// A room's furniture, price and beds, and the grade a guest sees in it.
struct Furnished {
    int room;
    std::array<std::int32_t, 5> grades;
    std::int32_t priceIndex;
    bool unmade;
};

std::int32_t roomGrade(const Furnished& f)
{
    constexpr std::int32_t kCounts[] = {0, 1, 2, 4, 6};
    std::int32_t grade = 0;
    for (std::int32_t g : f.grades) {
        grade += kCounts[g];
    }
    return std::min(grade, 29);
}

std::int32_t pricePoints(const Furnished& f)
{
    constexpr std::int32_t kPoints[] = {3, 2, 1, 0, -1, -2};
    return kPoints[f.priceIndex];
}

// The satisfaction a party of the wish grade forecasts in the room and keeps if it stays.
std::int32_t satisfaction(const Furnished& f, std::int32_t wish)
{
    const std::int32_t d = roomGrade(f) - wish + (f.unmade ? -1 : 0) + pricePoints(f);
    return std::clamp(50 + 5 * d, 0, 90);
}

float doorY(int room)
{
    return 600.0f - 160.0f * static_cast<float>(room % 4);
}

class LodgingWalkTest : public PrepareFixture {
protected:
    Reception& reception() { return game().reception(); }
    const MainScreen& screen() { return game().screen(); }
    BattleCharacter* walker(int k) { return game().screen().arrivingParty[k].get(); }

    // A repeater of two members (level 1, so the wish is 1 + 3 of the warrior) in the given
    // member slots comes to the counter first; only the two furnished rooms reach its grade.
    void openWithRepeater(const std::array<std::int32_t, 4>& kinds,
                          const std::vector<Furnished>& rooms)
    {
        setting().formationParty(0);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(0, m, kinds[m]);
        }
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            setting().saveRoomPriceIndex(room, 5);
        }
        for (const Furnished& f : rooms) {
            for (int slot = 0; slot < 5; ++slot) {
                setting().saveInteriorGrade(f.room, slot, f.grades[slot]);
            }
            setting().saveRoomPriceIndex(f.room, f.priceIndex);
        }
        continueIntoPreparation(1000);
        for (const Furnished& f : rooms) {
            const bool beds[Room::kBedCount] = {f.unmade, false, false, false};
            screen().rooms.at(f.room)->prepareBedMaking(beds);
        }
        tap(kOpenButton);
        for (int frame = 0; frame < 60 * 3 && !reception().isPartyWaiting(); ++frame) {
            stepFrames(1);
        }
        ASSERT_TRUE(reception().isPartyWaiting());
        // Before its rooms blink the party takes no door.
        forgetRecords();
        tap(gametest::roomDoorOnInn(rooms.front().room));
        EXPECT_EQ(reception().getSelectedRoom(), Reception::kNoRoom);
        EXPECT_TRUE(takeAudio().empty());
        waitForRooms();
        forgetRecords();
    }

    void waitForRooms()
    {
        for (int frame = 0;
             frame < 60 * 5 && !(reception().isPartyWaiting() && reception().areRoomsOffered());
             ++frame) {
            stepFrames(1);
        }
        ASSERT_TRUE(reception().isPartyWaiting());
        ASSERT_TRUE(reception().areRoomsOffered());
    }

    // The party stands in front of the door: the first walker at x = 120 (left column) or 520
    // (right column), every further one a step of 80 along for each member before it; all face
    // the door.
    void expectLinedUpAt(int room, const std::array<std::int32_t, 4>& kinds)
    {
        const bool left = room < 4;
        int before = 0;
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            SCOPED_TRACE("walker " + std::to_string(k));
            const float x = (left ? 120.0f : 520.0f) + (left ? 80.0f : -80.0f) * before;
            EXPECT_EQ(walker(k)->getPosition(), engine::Vec2(x, doorY(room)));
            EXPECT_EQ(walker(k)->isFacingRight(), !left);
            before += kinds[k] != kE ? 1 : 0;
        }
    }
};

// A tap on one door, then on another, then on the first again moves the selection each time
// and lodges nobody; a tap on a door the party does not accept changes nothing; the next tap on
// the selected door lodges there, with the forecast it showed.
TEST_F(LodgingWalkTest, TheLastAcceptableDoorTappedIsTheOneASecondTapLodges)
{
    struct Case {
        const char* name;
        std::array<std::int32_t, 4> kinds;
        Furnished first;
        Furnished other;
        int refused;  // a free room below the party's grade
    };
    const Case cases[] = {
        {"left, then right, then left again",
         {kE, 2, kE, 9},
         {1, {2, 2, 0, 0, 0}, 1, false},
         {6, {4, 0, 0, 0, 0}, 3, true},
         0},
        {"right, then left, then right again",
         {2, kE, 9, kE},
         {7, {3, 1, 1, 0, 0}, 2, false},
         {2, {4, 4, 0, 0, 0}, 4, false},
         5},
    };
    constexpr std::int32_t kWish = 1 + 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openWithRepeater(c.kinds, {c.first, c.other});
        const auto expectSelected = [&](const Furnished& f) {
            EXPECT_EQ(reception().getSelectedRoom(), f.room);
            EXPECT_EQ(shownDigits(*screen().customerBoard->getSatisfactionDisplay()),
                      std::to_string(satisfaction(f, kWish)));
            expectLinedUpAt(f.room, c.kinds);
            EXPECT_EQ(takeAudio(), std::vector<std::string>{kTapSound});
            EXPECT_EQ(setting().GAME_STATUS(), kStatusReception) << "nobody lodged yet";
        };
        tap(gametest::roomDoorOnInn(c.first.room));
        expectSelected(c.first);
        tap(gametest::roomDoorOnInn(c.other.room));
        expectSelected(c.other);
        tap(gametest::roomDoorOnInn(c.refused));
        EXPECT_EQ(reception().getSelectedRoom(), c.other.room);
        EXPECT_TRUE(takeAudio().empty()) << "a door the party does not accept is silent";
        expectLinedUpAt(c.other.room, c.kinds);
        tap(gametest::roomDoorOnInn(c.first.room));
        expectSelected(c.first);
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            EXPECT_EQ(setting().loadRoomReserve(room), Setting::kNoParty) << "room " << room;
        }

        tap(gametest::roomDoorOnInn(c.first.room));
        EXPECT_EQ(setting().GAME_STATUS(), kStatusRoomGuiding);
        const std::int32_t slot = setting().loadRoomReserve(c.first.room);
        ASSERT_NE(slot, Setting::kNoParty);
        EXPECT_EQ(setting().loadRoomReserve(c.other.room), Setting::kNoParty);
        EXPECT_EQ(setting().loadPartySatisfaction(slot), satisfaction(c.first, kWish));
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            EXPECT_EQ(setting().loadPartyMember(slot, m), c.kinds[m]) << "member " << m;
        }

        // The next party, a newcomer of the first chapter, finds that room taken.
        stepSeconds(2.3f);
        waitForRooms();
        forgetRecords();
        tap(gametest::roomDoorOnInn(c.first.room));
        EXPECT_EQ(reception().getSelectedRoom(), Reception::kNoRoom) << "an occupied room";
        EXPECT_TRUE(takeAudio().empty());
        tap(gametest::roomDoorOnInn(c.other.room));
        EXPECT_EQ(reception().getSelectedRoom(), c.other.room);

        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(slot);
        for (const Furnished& f : {c.first, c.other}) {
            for (int s = 0; s < 5; ++s) {
                setting().saveInteriorGrade(f.room, s, 0);
            }
            setting().saveRoomReserve(f.room, Setting::kNoParty);
        }
    }
}

// The walk in: 2.0 s from the line in front of the door to spots beyond the screen edge on the
// door's side, walker k at 320 + (9 - k + empty slots before k) steps of 80; the door stands open
// 2.2 s, then the reception goes on.
TEST_F(LodgingWalkTest, ThePartyWalksInToSpotsThatCountItsEmptySlots)
{
    struct Case {
        const char* name;
        std::array<std::int32_t, 4> kinds;
        Furnished room;
    };
    const Case cases[] = {
        {"left room, empty slots 0 and 2", {kE, 2, kE, 9}, {3, {2, 2, 0, 0, 0}, 1, false}},
        {"right room, empty slots 1 and 3", {2, kE, 9, kE}, {4, {2, 2, 0, 0, 0}, 1, false}},
        {"right room, empty slots 0 and 1", {kE, kE, 2, 9}, {5, {2, 2, 0, 0, 0}, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int room = c.room.room;
        openWithRepeater(c.kinds, {c.room});
        tap(gametest::roomDoorOnInn(room));
        std::array<engine::Vec2, 4> from{};
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            from[k] = walker(k)->getPosition();
        }
        tap(gametest::roomDoorOnInn(room));
        ASSERT_EQ(setting().GAME_STATUS(), kStatusRoomGuiding);
        const float step = room < 4 ? -80.0f : 80.0f;
        std::array<engine::Vec2, 4> to{};
        int emptyBefore = 0;
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            to[k] =
                engine::Vec2(320.0f + static_cast<float>(9 - k + emptyBefore) * step, doorY(room));
            emptyBefore += c.kinds[k] == kE ? 1 : 0;
        }

        stepSeconds(1.0f);
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            SCOPED_TRACE("walker " + std::to_string(k) + " half way");
            EXPECT_NEAR(walker(k)->getPositionX(), (from[k].x + to[k].x) / 2, 6.0f);
            EXPECT_EQ(walker(k)->isFacingRight(), room >= 4);
        }
        EXPECT_FALSE(screen().doorItems.at(room)->isVisible()) << "the door stands open";
        stepSeconds(1.05f);
        for (int k = 0; k < Setting::kMemberCount; ++k) {
            SCOPED_TRACE("walker " + std::to_string(k) + " inside");
            EXPECT_EQ(walker(k)->getPosition(), to[k]);
        }
        EXPECT_EQ(setting().GAME_STATUS(), kStatusRoomGuiding);
        stepSeconds(0.2f);
        EXPECT_TRUE(screen().doorItems.at(room)->isVisible());
        EXPECT_EQ(setting().GAME_STATUS(), kStatusReception);

        const std::int32_t slot = setting().loadRoomReserve(room);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
        setting().dissolutionParty(slot);
        setting().saveRoomReserve(room, Setting::kNoParty);
    }
}

// The rooms offered are the free ones assessed at the party's required grade or above, and
// only they take the party: the grade drawn for a wish of 10 against rooms assessed 6 to 13.
TEST_F(LodgingWalkTest, TheRoomsOfferedAreThoseAssessedAtTheRequiredGradeOrAbove)
{
    // At price index 3 a room is assessed at its grade: 6, 7, ... 13 for rooms 0-7.
    constexpr std::array<std::array<std::int32_t, 5>, Setting::kRoomCount> kFurniture = {{
        {4, 0, 0, 0, 0},
        {4, 1, 0, 0, 0},
        {4, 2, 0, 0, 0},
        {4, 2, 1, 0, 0},
        {4, 3, 0, 0, 0},
        {4, 3, 1, 0, 0},
        {4, 4, 0, 0, 0},
        {4, 4, 1, 0, 0},
    }};
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int slot = 0; slot < 5; ++slot) {
            setting().saveInteriorGrade(room, slot, kFurniture[room][slot]);
        }
        setting().saveRoomPriceIndex(room, 3);
    }
    continueIntoPreparation(1000);
    constexpr std::int32_t kWish = 6 + 4;  // a brave at level 6
    std::set<std::int32_t> required;
    for (long seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        setting().formationParty(0);
        setting().savePartyMember(0, 0, 0);
        setting().savePartyMemberLevel(0, 0, 6);
        reception().startReceptionFase();
        engine::Random::seed(seed);
        const std::int32_t grade =
            kWish - static_cast<std::int32_t>(gametest::Draws(seed).next() * 3.0f);
        required.insert(grade);
        waitForRooms();
        EXPECT_EQ(reception().getRequiredRoomGrade(), grade);
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            const std::int32_t assessed = 6 + room;
            EXPECT_EQ(screen().doorPlates.at(room)->numberOfRunningActions() > 0, assessed >= grade)
                << "room " << room;
        }
        const int below = grade - 1 - 6;
        const int at = grade - 6;
        tap(gametest::roomDoorOnInn(below));
        EXPECT_EQ(reception().getSelectedRoom(), Reception::kNoRoom) << "assessed one below";
        tap(gametest::roomDoorOnInn(at));
        EXPECT_EQ(reception().getSelectedRoom(), at) << "assessed at the grade";
        reception().tapRefuse();
        stepSeconds(1.1f);
    }
    EXPECT_EQ(required, (std::set<std::int32_t>{kWish - 2, kWish - 1, kWish}));
}

}  // namespace
