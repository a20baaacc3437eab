// Every purchase of the game writes the gold and what it buys, in that order, under one commit:
// a kill between the two writes can then keep neither, never the gold taken without the goods.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "JournalStore.h"
#include "PrepareFixture.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/Room.h"
#include "game/story/UnitList.h"
#include "game/ui/GoldWindow.h"

namespace {

// Runs one parameterised test over five purchases. Each case points to a fixture member that sets
// the game up, swaps in a recording store and then makes the purchase; the test body calls it and
// compares the recorded entries with the case's list. The swap belongs between set-up and payment:
// earlier, the set-up writes would be recorded too; later, the purchase would be missed. The class
// is declared ahead because the case struct points to its members while the fixture takes that
// struct as its parameter type.
class PurchaseTest;

struct PurchaseCase {
    const char* name;
    // Sets the game up for the purchase, then makes it as the player would.
    void (PurchaseTest::*buy)();
    // Entries in write order, holding the values after the purchase, with the commit as its own
    // entry. The whole list is compared, so an extra write or a second commit fails as well.
    std::vector<std::string> journal;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the
    // struct's raw bytes.
    friend void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }
};

class PurchaseTest : public gametest::PrepareFixture,
                     public ::testing::WithParamInterface<PurchaseCase> {
public:
    // Public, because the case table takes the address of this and the other purchases from
    // outside the class. The sofa costs 100, so 1000 gold becomes GOLD=900.
    void furnishRoom()
    {
        setting().saveTutorialFlag(false);
        setting().saveGold(1000);
        Room* room = Room::create(kRoom, setting());
        ASSERT_NE(room, nullptr);
        scene().addChild(room);
        room->inRoom();
        tap({480.0f, 768.0f});  // the sofa
        journalFromHere();
        tap(gametest::kYes);
    }

    void raiseTheLivingGrade()
    {
        continueIntoPreparation(1000);
        walkDownToTheLivingQuarters();
        tap(gametest::kDoubleBed);
        journalFromHere();
        tap(gametest::kYes);
    }

    void upgradeTheCannon()
    {
        setting().saveGold(9000);
        // The 9000 gold is saved before the swap, so only the 8700 left after paying 300 is
        // recorded.
        journalFromHere();
        EXPECT_EQ(DefenceUpgrade(setting()).buy(kToolCannon).outcome,
                  DefenceUpgrade::Outcome::kBought);
    }

    void releaseThePrincess()
    {
        setting().saveGold(1000);
        GameLayer& layer = startGame();
        UnitList* list = UnitList::create(setting());
        ASSERT_NE(list, nullptr);
        list->setPosition(320.0f, 560.0f);
        list->setGoldCounter(layer.screen().goldWindow.get());
        layer.addChild(list, 44);
        list->openWindow();
        // Lands at (184, 348), since 268 + 485 - 405 = 348.
        tap({120.0f + 64.0f, 268.0f + 485.0f - 135.0f * 3.0f});  // the princess, unit 12
        journalFromHere();
        tap({120.0f + 292.0f, 268.0f + 130.0f});  // her release button
    }

    void buyFromTheMerchant()
    {
        setting().saveGold(1000);
        GameLayer& layer = startGame();
        HawkerWindow* hawker = layer.screen().hawkerWindow.get();
        hawker->openWindow(3);
        journalFromHere();
        hawker->tapYes();
    }

protected:
    static constexpr int kRoom = 2;

    // From here on the writes go to a journal; the save record keeps what it loaded.
    void journalFromHere()
    {
        auto store = std::make_unique<JournalStore>();
        // Taken before the move empties store. UserDefault owns the journal from then on, so this
        // pointer is good only while that store stays set.
        journal_ = store.get();
        engine::UserDefault::sharedInstance().setStore(std::move(store));
    }

    JournalStore* journal_ = nullptr;
};

TEST_P(PurchaseTest, CommitsTheGoldAndWhatItBuysTogether)
{
    (this->*GetParam().buy)();
    // A failed ASSERT in a purchase function returns from that function alone and the test carries
    // on here; a null journal means the swap was never reached.
    ASSERT_NE(journal_, nullptr);
    EXPECT_EQ(journal_->journal, GetParam().journal);
}

// The lambda puts the case name into the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    EveryPurchase, PurchaseTest,
    ::testing::Values(PurchaseCase{"RoomFurniture",
                                   &PurchaseTest::furnishRoom,
                                   {"GOLD=900", "ROOM2_INTERIOR1=1", "commit"}},
                      PurchaseCase{"LivingGrade",
                                   &PurchaseTest::raiseTheLivingGrade,
                                   {"GOLD=700", "LIVING_INTERIOR_GRADE=1", "commit"}},
                      PurchaseCase{"DefenceLevel",
                                   &PurchaseTest::upgradeTheCannon,
                                   {"GOLD=8700", "CANNON_LEVEL=2", "commit"}},
                      PurchaseCase{"SpecialUnit",
                                   &PurchaseTest::releaseThePrincess,
                                   {"GOLD=0", "RELEASE_PRINCESS=1", "commit"}},
                      PurchaseCase{"MerchantItem",
                                   &PurchaseTest::buyFromTheMerchant,
                                   {"GOLD=700", "ITEM_COUNT3=1", "commit"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
