// The evening after the last party, against an account of the rules drawn from the same seed:
// whether a visitor calls and at which room, the visitor's walk and the called door's timing,
// and what each lodging merchant offers, common or rare, in the order of the rooms.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Draws.h"
#include "GameFixture.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/EveningCall.h"
#include "game/save/Setting.h"

namespace {

using gametest::Draws;
using gametest::GameFixture;

constexpr std::int32_t kMerchant = 19;
constexpr std::int32_t kTraveller = 18;
constexpr int kCallItem = 0;

class EveningCallTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
        startGame();
        game().screen().titlePicture->setVisible(false);
    }

    EveningCall& eveningCall() { return game().eveningCall(); }

    // Party `slot` of the given leader and second member lodges in room `room`.
    void lodge(int room, int slot, std::int32_t leader, std::int32_t second = Setting::kEmptyMember)
    {
        setting().formationParty(slot);
        setting().savePartyMember(slot, 0, leader);
        setting().savePartyMember(slot, 1, second);
        setting().saveRoomReserve(room, slot);
    }

    // Back to a quiet inn after a call: the visitor gone, every door shut.
    void endTheCall()
    {
        game().screen().visitor->stopAllActions();
        game().screen().visitor->setVisible(false);
        for (const auto& door : game().screen().doorItems) {
            door->stopAllActions();
            door->setVisible(true);
        }
    }
};

// A call comes when the draw passes 0.7 less 0.1 for each item 0 held; the room is a second
// draw times eight, and only an occupied room is called at.
TEST_F(EveningCallTest, AVisitorCallsByTheDrawAndItsItems)
{
    constexpr int kOccupied[] = {2, 5};
    for (int i = 0; i < 2; ++i) {
        lodge(kOccupied[i], i, kTraveller);
    }
    constexpr int kSeeds = 40;
    for (const std::int32_t items : {0, 2, 7}) {
        SCOPED_TRACE(std::to_string(items) + " of item 0");
        setting().saveItemCount(kCallItem, items);
        int calls = 0;
        int visits = 0;
        for (long seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Draws r(seed);
            const bool call = static_cast<double>(r.next()) > 0.7 - 0.1 * items;
            const int room = call ? static_cast<int>(r.next() * 8.0f) : -1;
            const bool visit = room == kOccupied[0] || room == kOccupied[1];
            engine::Random::seed(seed);
            takeLog();
            eveningCall().startCallGirlFase();
            const std::vector<std::string> logged = linesStartingWith(takeLog(), "callGirlRoom");
            if (call) {
                EXPECT_EQ(logged, std::vector<std::string>{"callGirlRoom " + std::to_string(room)});
                EXPECT_EQ(eveningCall().getCalledRoom(), room);
            } else {
                EXPECT_TRUE(logged.empty());
            }
            EXPECT_EQ(setting().GAME_STATUS(), visit ? kStatusGuestCall : kStatusClosingTime);
            EXPECT_EQ(game().screen().visitor->numberOfRunningActions() > 0, visit);
            calls += call ? 1 : 0;
            visits += visit ? 1 : 0;
            endTheCall();
        }
        EXPECT_GT(visits, 0);
        if (items < 7) {
            EXPECT_LT(calls, kSeeds) << "the seeds reach both sides of the threshold";
        } else {
            EXPECT_EQ(calls, kSeeds) << "seven of item 0 make the call certain";
        }
    }
}

// The visitor comes down the corridor to the called room's floor in (floor + 5) x 0.3 s, goes
// to its door in 1.35 s, waits 0.3 s, calls, waits 1.5 s and goes back the same way; the door
// opens 0.75 s after the visitor reached the floor, for 0.6 s, and again after the call for 0.9 s.
TEST_F(EveningCallTest, TheVisitorsWalkAndTheDoorKeepTheirTimes)
{
    for (const int room : {0, 3, 5, 7}) {
        SCOPED_TRACE("room " + std::to_string(room));
        lodge(room, 0, kTraveller);
        setting().saveItemCount(kCallItem, 7);  // a call every evening
        long seed = 1;
        for (;; ++seed) {
            Draws r(seed);
            r.next();
            if (static_cast<int>(r.next() * 8.0f) == room) {
                break;
            }
        }
        const int row = room % 4;
        const float t = static_cast<float>(row + 5) * 0.3f;
        const float y = 600.0f - 160.0f * static_cast<float>(row);
        const float doorX = room < 4 ? -40.0f : 680.0f;

        engine::Random::seed(seed);
        forgetRecords();
        eveningCall().startCallGirlFase();
        ASSERT_EQ(setting().GAME_STATUS(), kStatusGuestCall);
        const BattleCharacter* visitor = game().screen().visitor.get();
        const engine::MenuItem* door = game().screen().doorItems.at(room).get();
        struct Frame {
            engine::Vec2 visitor;
            bool visitorShown;
            bool facingRight;
            bool doorShown;
            std::int32_t status;
        };
        std::vector<Frame> frames;
        std::vector<std::pair<int, std::string>> sounds;
        const int last = static_cast<int>(std::lround((2 * t + 5.0f) * 60.0f));
        for (int frame = 0; frame <= last; ++frame) {
            frames.push_back({visitor->getPosition(), visitor->isVisible(),
                              visitor->isFacingRight(), door->isVisible(),
                              setting().GAME_STATUS()});
            for (const std::string& sound : takeAudio()) {
                sounds.emplace_back(frame, sound);
            }
            stepFrames(1);
        }
        // Frames just before and just after a moment of the walk.
        const auto before = [&](float seconds) {
            return frames.at(static_cast<int>(std::lround(seconds * 60.0f)) - 4);
        };
        const auto after = [&](float seconds) {
            return frames.at(static_cast<int>(std::lround(seconds * 60.0f)) + 4);
        };

        EXPECT_GT(before(t).visitor.y, y + 1.0f) << "still coming down";
        EXPECT_EQ(after(t).visitor.y, y) << "on the floor";
        EXPECT_NE(before(t + 1.35f).visitor.x, doorX);
        EXPECT_EQ(after(t + 1.35f).visitor, engine::Vec2(doorX, y)) << "at the door";
        EXPECT_EQ(after(t + 1.35f).facingRight, room >= 4) << "facing the door";
        EXPECT_EQ(after(t + 3.15f).facingRight, room < 4) << "facing the corridor";
        EXPECT_EQ(before(t + 3.15f).visitor, engine::Vec2(doorX, y)) << "calling";
        EXPECT_NE(after(t + 3.15f).visitor.x, doorX) << "going back";
        EXPECT_NE(before(t + 4.5f).visitor.x, 320.0f);
        EXPECT_EQ(after(t + 4.5f).visitor.x, 320.0f) << "back in the corridor";
        EXPECT_EQ(before(2 * t + 4.5f).status, kStatusGuestCall);
        EXPECT_TRUE(before(2 * t + 4.5f).visitorShown);
        EXPECT_EQ(after(2 * t + 4.5f).status, kStatusClosingTime);
        EXPECT_FALSE(after(2 * t + 4.5f).visitorShown);
        EXPECT_EQ(after(2 * t + 4.5f).visitor, engine::Vec2(320.0f, 1000.0f));

        const float doorChanges[] = {t + 0.75f, t + 1.35f, t + 2.85f, t + 3.75f};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE("door change " + std::to_string(i));
            EXPECT_EQ(before(doorChanges[i]).doorShown, i % 2 == 0);
            EXPECT_EQ(after(doorChanges[i]).doorShown, i % 2 == 1);
        }

        const std::pair<float, std::string> expectedSounds[] = {
            {t + 0.75f, "playEffect door_open.wav"},
            {t + 1.65f, "playEffect refresh.wav"},
            {t + 2.85f, "playEffect door_open.wav"},
            {2 * t + 4.5f, "playEffect door_open.wav"},
        };
        ASSERT_EQ(sounds.size(), std::size(expectedSounds));
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            SCOPED_TRACE("sound " + std::to_string(i));
            EXPECT_EQ(sounds[i].second, expectedSounds[i].second);
            EXPECT_NEAR(sounds[i].first, expectedSounds[i].first * 60.0f, 2.0f);
        }

        endTheCall();
        setting().dissolutionParty(0);
        setting().saveRoomReserve(room, Setting::kNoParty);
    }
}

// Each room whose party a merchant leads, in the order of the rooms, draws whether it sells a
// common item (0-7, four times in five) or a rare one (8-11) and then which; an item held more
// than three times gives way to the first held three times or less. Other parties draw nothing,
// and from 48 items held in all no merchant offers anything.
TEST_F(EveningCallTest, MerchantsDrawACommonOrARareItemInTheOrderOfTheRooms)
{
    // Merchants in rooms 1, 4 and 6; a merchant who does not lead in room 3; room 5 empty.
    lodge(1, 0, kMerchant);
    lodge(3, 1, kTraveller, kMerchant);
    lodge(4, 2, kMerchant, kTraveller);
    lodge(6, 3, kMerchant);
    struct Case {
        const char* name;
        std::array<std::int32_t, Setting::kItemCount> stock;
    };
    const Case cases[] = {
        {"nothing held", {}},
        {"some common items at four", {4, 4, 1, 4, 0, 4, 4, 4, 0, 0, 0, 0}},
        {"items at three stay on offer", {4, 2, 4, 3, 3, 3, 4, 4, 3, 3, 0, 3}},
        {"47 held, only item 11 below four", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3}},
        {"48 held", {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    constexpr int kSeeds = 40;
    std::set<std::string> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t held = 0;
        for (int item = 0; item < Setting::kItemCount; ++item) {
            setting().saveItemCount(item, c.stock[item]);
            held += c.stock[item];
        }
        for (long seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            Draws r(seed);
            std::array<int, Setting::kRoomCount> offers{};
            offers.fill(EveningCall::kNoOffer);
            for (const int room : {1, 4, 6}) {
                if (held >= 48) {
                    continue;
                }
                const float v = r.next();
                const double w = r.next();
                const bool common = 10.0f * v < 8.0f;
                int item = common ? static_cast<int>(w * 8) : static_cast<int>(w * 4 + 8);
                seen.insert(common ? "common" : "rare");
                if (c.stock[item] > 3) {
                    item = 0;
                    while (c.stock[item] > 3) {
                        ++item;
                    }
                    seen.insert("in stock instead");
                }
                offers[room] = item;
            }
            eveningCall().clearMerchantOffers();
            engine::Random::seed(seed);
            eveningCall().selectMerchantItem();
            for (int room = 0; room < Setting::kRoomCount; ++room) {
                EXPECT_EQ(eveningCall().getMerchantOffer(room), offers[room]) << "room " << room;
            }
        }
    }
    EXPECT_EQ(seen, (std::set<std::string>{"common", "rare", "in stock instead"}));
}

}  // namespace
