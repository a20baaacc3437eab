// The parties at the counter against an account of the rules drawn from the same seed: which
// roster parties come back by their exponent, the newcomer queue of an evening (kinds, levels and
// experience by slot, the count, the shuffle, the special kinds by their release flags and the
// priest while none is on the roster), the grade each party asks for and where its walkers stand.
// The reception is stepped by its own operations, without frames, so only its draws count.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "Draws.h"
#include "GameFixture.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/Reception.h"
#include "game/save/Setting.h"

namespace {

using gametest::Draws;
using gametest::GameFixture;

constexpr std::int32_t kE = Setting::kEmptyMember;
constexpr std::int32_t kPriest = 16;

struct Member {
    std::int32_t kind = kE;
    std::int32_t level = 1;
    std::int32_t exp = 0;
};
using Party = std::array<Member, Setting::kMemberCount>;

std::int32_t unitBonus(std::int32_t kind)
{
    switch (kind) {
        case 0:
        case 21:
        case 24:
            return 4;
        case 2:
        case 6:
        case 23:
            return 3;
        case 22:
            return 5;
        default:
            return 0;
    }
}

std::int32_t wishOf(const Party& party)
{
    std::int32_t wish = 0;
    for (const Member& member : party) {
        if (member.kind != kE) {
            wish = std::max(wish, member.level + unitBonus(member.kind));
        }
    }
    return wish;
}

struct Released {
    bool princess = false;
    bool bigBrave = false;
    bool gladiator = false;
    bool sage = false;
};

struct Queue {
    int count = 0;
    std::array<Party, Reception::kQueueSize> parties{};
    std::array<int, Reception::kQueueSize> order{};
};

// The newcomer queue as the rules draw it; `branches` collects the ways taken, so a test can
// tell that its seeds reach every rule.
Queue drawQueue(Draws& r, std::int32_t stage, const Released& released, bool priestOnRoster,
                std::set<std::string>& branches)
{
    Queue q;
    q.count = static_cast<int>(static_cast<double>(r.next()) * 2 + 5);
    branches.insert("count " + std::to_string(q.count));
    const std::int32_t level = static_cast<std::int32_t>(std::ceil(stage / 3.0));
    const std::int32_t exp = 5 * (level - 1) * level * (level + 1) / 3;
    const auto put = [&](int party, int slot, std::int32_t kind, const char* branch) {
        q.parties[party][slot] = {kind, level, exp};
        branches.insert(branch);
    };
    if (r.next() > 0.25f) {
        put(0, 0, 0, "brave");
    } else {
        put(0, 0, 2, "warrior");
    }
    put(1, 0, 4, "lancer");
    const double mage = r.next();
    if (mage < 1.0 / 3.0) {
        put(2, 2, 9, "fire mage");
    } else if (mage < 2.0 / 3.0) {
        put(2, 2, 10, "water mage");
    } else {
        put(2, 2, 11, "wind mage");
    }
    const float third = r.next();
    if (third > 0.5f) {
        put(3, 0, 6, "bard");
    } else if (third > 0.25f) {
        put(3, 2, 7, "witch");
    } else if (!priestOnRoster) {
        put(3, 2, kPriest, "priest");
    } else if (r.next() > 0.5f) {
        put(3, 0, 6, "bard for the priest");
    } else {
        put(3, 2, 7, "witch for the priest");
    }
    const float special = r.next();
    if (special < 0.25f && released.princess) {
        put(4, 0, 21, "princess");
        put(4, 1, 25, "butler");
    } else if (special < 0.5f && released.bigBrave) {
        put(4, 0, 22, "big brave");
    } else if (special < 0.75f && released.gladiator) {
        put(4, 0, 23, "gladiator");
    } else if (released.sage) {
        put(4, 2, 24, "sage");
    } else {
        q.parties[4][0] = {r.next() > 0.5f ? 19 : 18, 1, 0};
        branches.insert("lone merchant or traveller");
    }
    if (q.count == 6) {
        q.parties[5][0] = {r.next() > 0.5f ? 19 : 18, 1, 0};
    } else {
        q.parties[5][0] = {18, 1, 0};
    }
    for (int i = 0; i < Reception::kQueueSize; ++i) {
        q.order[i] = i;
    }
    for (int i = 0; i < q.count; ++i) {
        std::swap(q.order[i], q.order[static_cast<int>(r.next() * static_cast<float>(q.count))]);
    }
    return q;
}

class NewcomerQueueTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        setting().saveTutorialFlag(false);
        startGame();
    }

    Reception& reception() { return game().reception(); }

    void clearRoster()
    {
        for (int slot = 0; slot < Setting::kPartyCount; ++slot) {
            setting().dissolutionParty(slot);
        }
    }

    void formParty(int slot, const Party& party, std::int32_t exponent)
    {
        setting().formationParty(slot);
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            setting().savePartyMember(slot, m, party[m].kind);
            setting().savePartyMemberLevel(slot, m, party[m].level);
            setting().savePartyMemberExp(slot, m, party[m].exp);
        }
        setting().savePartyExponent(slot, exponent);
    }

    void release(const Released& released)
    {
        setting().saveReleasePrincessFlag(released.princess);
        setting().saveReleaseBigBraveFlag(released.bigBrave);
        setting().saveReleaseGladiatorFlag(released.gladiator);
        setting().saveReleaseSageFlag(released.sage);
    }

    // Steps the reception until a party waits at the counter.
    void presentNext()
    {
        ASSERT_EQ(setting().GAME_STATUS(), kStatusReception);
        for (int step = 0; step < 20 && !reception().isPartyWaiting(); ++step) {
            reception().receptionFase();
        }
        ASSERT_TRUE(reception().isPartyWaiting());
    }

    // The party at the counter, the grade it asks for with the draw r, and its walkers: in
    // member-slot order from x = 360 leftwards, one step for every member before them.
    void expectAtCounter(const Party& party, std::int32_t cap, float r)
    {
        const Reception::Party& shown = reception().getCurrentParty();
        int members = 0;
        for (int m = 0; m < Setting::kMemberCount; ++m) {
            SCOPED_TRACE("member slot " + std::to_string(m));
            EXPECT_EQ(shown[m].kind, party[m].kind);
            EXPECT_EQ(shown[m].level, party[m].level);
            EXPECT_EQ(shown[m].exp, party[m].exp);
            const BattleCharacter* walker = game().screen().arrivingParty[m].get();
            const bool present = party[m].kind != kE;
            EXPECT_EQ(walker->isVisible(), present);
            if (present) {
                EXPECT_EQ(walker->getKind(), party[m].kind);
                EXPECT_EQ(walker->getLevel(), 1);
                EXPECT_TRUE(walker->isFacingRight());
                EXPECT_EQ(walker->getPosition(),
                          engine::Vec2(360.0f - 80.0f * static_cast<float>(members), 760.0f));
                ++members;
            }
        }
        EXPECT_EQ(reception().getMemberCount(), members);
        const std::int32_t wish = wishOf(party);
        EXPECT_EQ(reception().getWishGrade(), wish);
        EXPECT_EQ(reception().getRequiredRoomGrade(),
                  std::min(wish - static_cast<std::int32_t>(r * 3.0f), cap));
    }
};

// Every band of the return table, on both sides of its edges, and an exponent from 50 up that
// always returns without a draw: a party that comes back is presented with the next draw for its
// grade, capped at 20; one that does not leaves the roster at once.
TEST_F(NewcomerQueueTest, RepeatersComeBackByTheBandOfTheirExponent)
{
    struct Case {
        std::int32_t exponent;
        int slot;
        Party party;
    };
    const Case cases[] = {
        {-4, 0, {{{0, 3}}}},
        {0, 1, {{{kE}, {2, 6, 40}, {kE}, {9, 4}}}},
        {9, 2, {{{kE}, {kE}, {13, 7}}}},
        {10, 3, {{{1, 2}, {21, 2}, {8, 9}, {25, 1}}}},
        {19, 4, {{{22, 2}, {kE}, {24, 1}}}},
        {20, 5, {{{23, 5}, {kE}, {kE}, {14, 5}}}},
        {29, 6, {{{6, 4}, {3, 5}, {15, 6}}}},
        {30, 7, {{{kE}, {kE}, {kE}, {16, 11}}}},
        {39, 0, {{{19, 1}}}},
        {40, 1, {{{4, 8}, {kE}, {7, 8}}}},
        {49, 2, {{{0, 16}}}},
        {50, 3, {{{22, 20}, {2, 1}}}},
        {200, 7, {{{18, 1}, {kE}, {24, 17}}}},
    };
    constexpr int kSeeds = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE("exponent " + std::to_string(c.exponent));
        const float chance = c.exponent < 10   ? 20.0f
                             : c.exponent < 20 ? 40.0f
                             : c.exponent < 30 ? 60.0f
                             : c.exponent < 40 ? 80.0f
                                               : 100.0f;
        int returned = 0;
        for (long seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            clearRoster();
            formParty(c.slot, c.party, c.exponent);
            reception().startReceptionFase();
            engine::Random::seed(seed);
            Draws r(seed);
            const bool back = c.exponent >= 50 || chance > r.next() * 100.0f;
            for (int step = 0;
                 step < 12 && setting().loadParty(c.slot) && !reception().isPartyWaiting();
                 ++step) {
                reception().receptionFase();
            }
            EXPECT_EQ(setting().loadParty(c.slot), back);
            EXPECT_EQ(reception().isPartyWaiting(), back);
            if (back) {
                expectAtCounter(c.party, 20, r.next());
                ++returned;
            }
        }
        if (chance < 100.0f) {
            EXPECT_GT(returned, 0) << "the seeds reach both sides of the band";
            EXPECT_LT(returned, kSeeds);
        }
    }
}

// The newcomers over chapters, seeds and release flags, each presented party compared slot by
// slot with the queue the rules draw, in the shuffled order, with its grade, and no more of them
// than the count. A lodged repeater takes its draw first; a priest on the roster keeps a second.
TEST_F(NewcomerQueueTest, NewcomersComeAsTheQueueIsDrawn)
{
    struct Case {
        const char* name;
        Released released;
        bool priestLodged;
    };
    const Case cases[] = {
        {"nobody released", {}, false},
        {"the princess", {true, false, false, false}, false},
        {"the big brave", {false, true, false, false}, false},
        {"the gladiator", {false, false, true, false}, false},
        {"the sage", {false, false, false, true}, false},
        {"all four", {true, true, true, true}, false},
        {"the big brave and the sage, a priest lodged", {false, true, false, true}, true},
        {"nobody released, a priest lodged", {}, true},
    };
    // Levels 1, 1, 2, 5 and 10.
    constexpr std::int32_t kStages[] = {1, 3, 4, 14, 30};
    constexpr int kSeeds = 30;
    const Party priest = {{{kPriest, 2}}};
    std::set<std::string> branches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        release(c.released);
        for (long seed = 1; seed <= kSeeds; ++seed) {
            const std::int32_t stage = kStages[seed % std::size(kStages)];
            SCOPED_TRACE("seed " + std::to_string(seed) + ", stage " + std::to_string(stage));
            setting().saveCurrentStage(stage);
            clearRoster();
            if (c.priestLodged) {
                formParty(3, priest, 50);
            }
            reception().startReceptionFase();
            engine::Random::seed(seed);
            Draws r(seed);
            if (c.priestLodged) {
                presentNext();
                expectAtCounter(priest, 20, r.next());
                reception().flashAssessmentRoom();
                reception().tapDoor(0);
                reception().tapDoor(0);
                ASSERT_NE(setting().loadRoomReserve(0), Setting::kNoParty);
                reception().completeReserveAction();
            }
            const Queue queue = drawQueue(r, stage, c.released, c.priestLodged, branches);
            for (int k = 0; k < queue.count; ++k) {
                SCOPED_TRACE("newcomer " + std::to_string(k));
                presentNext();
                expectAtCounter(queue.parties[queue.order[k]], 29, r.next());
                reception().completeReserveAction();
            }
            EXPECT_EQ(reception().getNewcomerCount(), queue.count);
            EXPECT_NE(setting().GAME_STATUS(), kStatusReception) << "the evening moved on";
        }
    }
    for (const char* branch :
         {"count 5", "count 6", "brave", "warrior", "fire mage", "water mage", "wind mage", "bard",
          "witch", "priest", "bard for the priest", "witch for the priest", "princess", "big brave",
          "gladiator", "sage", "lone merchant or traveller"}) {
        EXPECT_EQ(branches.count(branch), 1u) << "no seed reaches " << branch;
    }
}

// On the guided day two newcomers come whatever the seed and the chapter, unshuffled: a warrior
// at level 2 who asks for no grade at all, then a brave at level 13 who asks for 13.
TEST_F(NewcomerQueueTest, TheGuidedDayHasTwoFixedNewcomers)
{
    setting().saveTutorialFlag(true);
    const Party first = {{{2, 2}}};
    const Party second = {{{0, 13}}};
    for (long seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        setting().saveCurrentStage(static_cast<std::int32_t>(seed * 6));
        clearRoster();
        reception().startReceptionFase();
        engine::Random::seed(seed);
        for (const auto& [party, grade] : {std::pair{first, 0}, std::pair{second, 13}}) {
            presentNext();
            const Reception::Party& shown = reception().getCurrentParty();
            for (int m = 0; m < Setting::kMemberCount; ++m) {
                EXPECT_EQ(shown[m].kind, party[m].kind) << "member " << m;
                EXPECT_EQ(shown[m].level, party[m].level) << "member " << m;
                EXPECT_EQ(shown[m].exp, 0) << "member " << m;
            }
            EXPECT_EQ(reception().getWishGrade(), grade);
            EXPECT_EQ(reception().getRequiredRoomGrade(), grade);
            reception().completeReserveAction();
        }
        EXPECT_EQ(reception().getNewcomerCount(), 2);
        EXPECT_NE(setting().GAME_STATUS(), kStatusReception) << "the evening moved on";
    }
}

// Once every party slot is taken, by repeaters or by newcomers lodged tonight, the evening
// ends at the next step with newcomers still in the queue.
TEST_F(NewcomerQueueTest, TheEveningEndsWhenTheRosterIsFull)
{
    // Rooms that every party accepts.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int slot = 0; slot < 5; ++slot) {
            setting().saveInteriorGrade(room, slot, 4);
        }
    }
    setting().saveCurrentStage(1);
    for (const int repeaters : {8, 7, 5}) {
        SCOPED_TRACE(std::to_string(repeaters) + " repeaters");
        clearRoster();
        for (int slot = 0; slot < repeaters; ++slot) {
            formParty(slot, {{{18, 1}}}, 50);
        }
        reception().startReceptionFase();
        engine::Random::seed(1);
        for (int room = 0; room < Setting::kRoomCount; ++room) {
            SCOPED_TRACE("room " + std::to_string(room));
            presentNext();
            EXPECT_EQ(reception().isRepeaterCheck(), room < repeaters);
            reception().flashAssessmentRoom();
            reception().tapDoor(room);
            reception().tapDoor(room);
            ASSERT_NE(setting().loadRoomReserve(room), Setting::kNoParty);
            reception().completeReserveAction();
        }
        for (int step = 0; step < 12 && setting().GAME_STATUS() == kStatusReception; ++step) {
            reception().receptionFase();
        }
        EXPECT_NE(setting().GAME_STATUS(), kStatusReception) << "the evening moved on";
        EXPECT_GE(reception().getNewcomerCount(), 5);
    }
}

}  // namespace
