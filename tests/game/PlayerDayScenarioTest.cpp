// One preparation day played only through taps at design points, from the title's continue to
// the last defence: every purchase and choice checked against what it writes to the store.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "PrepareFixture.h"
#include "engine/core/UserDefault.h"
#include "game/app/AppShell.h"
#include "game/inn/PriceWindow.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/story/MonsterList.h"
#include "game/story/UnitList.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ItemWindow.h"
#include "game/ui/Stage.h"

namespace {

using gametest::inLiving;
using gametest::onInn;
using Store = std::map<std::string, std::int32_t>;

// The centre windows stand at (320, 560): the item window's and the book's 400 x 480 frames
// start at (120, 320), the unit list's 400 x 584 frame at (120, 268).
constexpr engine::Vec2 kItemWindowClose(120.0f + 362.0f, 320.0f + 442.0f);
constexpr engine::Vec2 kExchangeClose(120.0f + 362.0f, 320.0f + 442.0f);
constexpr engine::Vec2 kGoldPack1(120.0f + 327.0f, 320.0f + 365.0f);
constexpr engine::Vec2 kGoldPack2(120.0f + 327.0f, 320.0f + 265.0f);
constexpr engine::Vec2 kBookClose(120.0f + 360.0f, 320.0f + 444.0f);
constexpr engine::Vec2 kPrincess(120.0f + 64.0f, 268.0f + 485.0f - 3 * 135.0f);
constexpr engine::Vec2 kGladiator(120.0f + 64.0f + 90.0f, 268.0f + 485.0f - 3 * 135.0f);
constexpr engine::Vec2 kRelease(120.0f + 292.0f, 268.0f + 130.0f);
constexpr engine::Vec2 kUnitListClose(120.0f + 360.0f, 268.0f + 579.0f);
const engine::Vec2 kBoardButton = onInn(320.0f, 700.0f);

// Inside a room view: bed 0, the price window's change button and its step buttons.
constexpr engine::Vec2 kBed0(120.0f, 568.0f);
constexpr engine::Vec2 kChangePrice(20.0f + 90.0f, 888.0f + 28.0f);
engine::Vec2 priceStep(int step)
{
    return {kChangePrice.x, kChangePrice.y - 50.0f * static_cast<float>(step)};
}

// Last night's party in room 3 (room index 2): two members, so beds 0 and 1 are slept in.
constexpr int kRoom = 2;
constexpr std::int32_t kParty = 4;
constexpr std::int32_t kStartGold = 400;

struct DefenceStep {
    const char* name;
    float x;
    const char* levelKey;
    const char* boughtPicture;
    std::int32_t price;
};
constexpr DefenceStep kDefences[] = {
    {"torii", 40.0f, "DOOR_LEVEL", "w_door_1b.png", 500},
    {"summon", 120.0f, "SUMMON_LEVEL", "w_monster_1b.png", 300},
    {"cannon", 200.0f, "CANNON_LEVEL", "w_cannon_1b.png", 300},
    {"warrior", 440.0f, "TOOL_SOLDIER_LEVEL", "w_soldier_1b.png", 300},
    {"magician", 520.0f, "TOOL_MAGICIAN_LEVEL", "w_magic_1b.png", 300},
    {"trap", 600.0f, "TRAP_LEVEL", "w_trap_1b.png", 300},
};

class PlayerDayScenarioTest : public gametest::PrepareFixture {
protected:
    // The keys whose values changed since the last call, with their new values.
    Store storeChanges()
    {
        Store now;
        for (const auto& [key, value] : engine::UserDefault::sharedInstance().store().entries()) {
            now[key] = value;
        }
        Store changed;
        for (const auto& [key, value] : now) {
            const auto before = seen_.find(key);
            if (before == seen_.end() || before->second != value) {
                changed[key] = value;
            }
        }
        seen_ = now;
        return changed;
    }

    std::vector<std::string> effects() { return linesStartingWith(takeAudio(), "playEffect"); }
    std::string goldShown() { return shownDigits(*game().screen().goldWindow->getDisplay()); }

    template <class T>
    T& window()
    {
        T* found = findNode<T>(&game());
        EXPECT_NE(found, nullptr);
        return *found;
    }

    Store seen_;
};

TEST_F(PlayerDayScenarioTest, OneDayOfFurnishingThroughTaps)
{
    setting().formationParty(kParty);
    const std::int32_t members[] = {3, 7, Setting::kEmptyMember, Setting::kEmptyMember};
    for (int m = 0; m < 4; ++m) {
        setting().savePartyMember(kParty, m, members[m]);
    }
    setting().saveRoomReserve(kRoom, kParty);
    GameLayer& layer = continueIntoPreparation(kStartGold);
    ASSERT_EQ(setting().GAME_STATUS(), kStatusPrepare);
    ASSERT_FALSE(layer.screen().titlePicture->isVisible());
    EXPECT_EQ(goldShown(), "400");
    storeChanges();

    // Down to the living quarters; the living grade goes from 0 to 1 for 300.
    walkDownToTheLivingQuarters();
    ASSERT_TRUE(layer.dayState().livingViewOpen);
    forgetRecords();
    tap(gametest::kDoubleBed);
    EXPECT_EQ(dialogShows(), "window yesno block");
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), "w_room_1.png");
    tap(gametest::kYes);
    EXPECT_EQ(storeChanges(), (Store{{"GOLD", 100}, {"LIVING_INTERIOR_GRADE", 1}}));
    EXPECT_EQ(pictureOf(layer.screen().upgradeDetail.get()), "w_room_1b.png");
    EXPECT_EQ(pictureOf(layer.screen().livingItems.at(MainScreen::kLivingTable)), "i_table_2.png");
    EXPECT_EQ(goldShown(), "100");
    tap(gametest::kEmptySpot);
    EXPECT_EQ(dialogShows(), "");
    EXPECT_EQ(effects(), (std::vector<std::string>{"playEffect window.wav", "playEffect buy.wav",
                                                   "playEffect tap_2.wav"}));

    // The next grade costs 600: not enough gold.
    tap(gametest::kChildBed);
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), "w_room_2.png");
    tap(gametest::kYes);
    EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), "w_shortage.png");
    EXPECT_EQ(dialogShows(), "window close");
    EXPECT_EQ(storeChanges(), Store{});
    tap(gametest::kEmptySpot);
    EXPECT_EQ(dialogShows(), "");
    EXPECT_EQ(effects(), (std::vector<std::string>{"playEffect window.wav", "playEffect window.wav",
                                                   "playEffect boo.wav", "playEffect tap_2.wav"}));

    // The item window opens from the second chest and closes again.
    ItemWindow& items = window<ItemWindow>();
    tap(gametest::kTreasure2);
    EXPECT_TRUE(items.isVisible());
    tap(kItemWindowClose);
    EXPECT_FALSE(items.isVisible());
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"playEffect box_open.wav", "playEffect tap_2.wav"}));
    EXPECT_EQ(storeChanges(), Store{});

    // A pack of 3000 bought through the host, credited when the completion comes back on the
    // next frame; a second request is cancelled and credits nothing.
    ExchangeWindow* exchange = layer.screen().exchangeWindow.get();
    tap(gametest::kTreasure1);
    ASSERT_TRUE(exchange->isVisible());
    takeHostCalls();
    tap(kGoldPack1);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"tapGoldTier1()"});
    EXPECT_TRUE(exchange->isWaiting());
    tap(kExchangeClose);
    EXPECT_TRUE(exchange->isVisible()) << "the overlay swallows the close button while waiting";
    AppShell::purchaseCompleted(1);
    EXPECT_EQ(setting().gold(), 100) << "the completion waits for the main loop";
    stepFrames(1);
    // Counted as it came, and credited with its count in one commit.
    EXPECT_EQ(storeChanges(),
              (Store{{"GOLD", 3100}, {"GOLD_TIER1_CREDITED", 1}, {"GOLD_TIER1_RECEIVED", 1}}));
    EXPECT_FALSE(exchange->isWaiting());
    EXPECT_EQ(goldShown(), "3100");

    tap(kGoldPack2);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"tapGoldTier3()"});
    AppShell::purchaseCancelled();
    stepFrames(1);
    EXPECT_FALSE(exchange->isWaiting());
    EXPECT_EQ(storeChanges(), Store{});
    EXPECT_EQ(goldShown(), "3100");
    tap(kExchangeClose);
    EXPECT_FALSE(exchange->isVisible());
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"playEffect box_open.wav", "playEffect tap_2.wav"}));

    // The monster book: a new game has met no monster, so it only opens and closes.
    MonsterList& book = window<MonsterList>();
    tap(gametest::kBook);
    EXPECT_TRUE(book.isVisible());
    tap(kBookClose);
    EXPECT_FALSE(book.isVisible());
    EXPECT_EQ(storeChanges(), Store{});

    // Back up to the inn and into room 3, whose beds last night's party left unmade.
    walkUpToTheInn();
    ASSERT_FALSE(layer.dayState().livingViewOpen);
    Room* room = layer.screen().rooms.at(kRoom);
    ASSERT_TRUE(room->isBedsUnmade());
    forgetRecords();
    tap(gametest::roomDoorOnInn(kRoom));
    ASSERT_TRUE(room->isVisible());
    EXPECT_FALSE(layer.screen().stage->isVisible());
    stepSeconds(0.5f);
    CustomInterger* price = room->getPriceWindow()->getPriceDigits();
    EXPECT_EQ(shownDigits(*price), "6") << "grade 0 at price step 1";

    // One tap on a bed makes both; the next one offers the bed's upgrade for 100.
    tap(kBed0);
    EXPECT_FALSE(room->isBedsUnmade());
    EXPECT_FALSE(room->getReinforceWindow()->isVisible());
    EXPECT_EQ(storeChanges(), Store{}) << "made beds are not saved";
    tap(kBed0);
    EXPECT_EQ(pictureOf(room->getReinforceWindow()), "w_bed_1.png");
    tap(gametest::kYes);
    EXPECT_EQ(storeChanges(), (Store{{"GOLD", 3000}, {"ROOM2_INTERIOR0", 1}}));
    EXPECT_EQ(pictureOf(room->getReinforceWindow()), "w_bed_1b.png");
    EXPECT_EQ(shownDigits(*price), "12") << "grade 1 at price step 1";
    EXPECT_EQ(shownDigits(*room->getGoldWindow()->getDisplay()), "3000");
    stepSeconds(Room::kResultTime + 0.1f);
    EXPECT_FALSE(room->getReinforceWindow()->isVisible());

    // The dearest price step: saved at once, the list closes a second later.
    tap(kChangePrice);
    tap(priceStep(5));
    EXPECT_EQ(storeChanges(), (Store{{"ROOM2_PRICE_INDEX", 5}}));
    stepSeconds(1.1f);
    EXPECT_EQ(shownDigits(*price), "20") << "grade 1 at price step 5";
    EXPECT_EQ(effects(),
              (std::vector<std::string>{"playEffect door_open.wav", "playEffect bed.wav",
                                        "playEffect window.wav", "playEffect buy.wav",
                                        "playEffect tap_1.wav", "playEffect tap_1.wav"}));

    tap(gametest::kRoomExit);
    stepSeconds(0.5f);
    EXPECT_FALSE(room->isVisible());
    EXPECT_TRUE(layer.screen().stage->isVisible());
    EXPECT_EQ(goldShown(), "3000");

    // Every defence from level 1 to 2.
    std::int32_t gold = 3000;
    for (const DefenceStep& d : kDefences) {
        SCOPED_TRACE(d.name);
        tap(onInn(d.x, 40.0f));
        ASSERT_EQ(dialogShows(), "window yesno block");
        tap(gametest::kYes);
        gold -= d.price;
        EXPECT_EQ(storeChanges(), (Store{{"GOLD", gold}, {d.levelKey, 2}}));
        EXPECT_EQ(pictureOf(layer.screen().upgradeWindow.get()), d.boughtPicture);
        tap(gametest::kEmptySpot);
        EXPECT_EQ(dialogShows(), "");
    }
    EXPECT_EQ(goldShown(), "1000");
    forgetRecords();

    // The guest list: the Princess takes exactly the 1000 left, the Gladiator finds none.
    UnitList& units = window<UnitList>();
    tap(kBoardButton);
    ASSERT_TRUE(units.isVisible());
    tap(kPrincess);
    tap(kRelease);
    EXPECT_EQ(storeChanges(), (Store{{"GOLD", 0}, {"RELEASE_PRINCESS", 1}}));
    EXPECT_FALSE(units.getReleaseButton(UnitList::kPrincess)->isVisible());
    EXPECT_FALSE(units.getLockMark(UnitList::kPrincess)->isVisible());
    EXPECT_EQ(goldShown(), "0");
    tap(gametest::kEmptySpot);
    tap(kGladiator);
    tap(kRelease);
    EXPECT_EQ(storeChanges(), Store{});
    EXPECT_TRUE(units.getShortageNote()->isVisible());
    EXPECT_TRUE(units.getLockMark(UnitList::kGladiator)->isVisible());
    tap(gametest::kEmptySpot);
    tap(kUnitListClose);
    EXPECT_FALSE(units.isVisible());
    EXPECT_EQ(effects(), (std::vector<std::string>{
                             "playEffect window.wav", "playEffect window.wav", "playEffect buy.wav",
                             "playEffect tap_2.wav", "playEffect window.wav", "playEffect boo.wav",
                             "playEffect tap_2.wav", "playEffect tap_2.wav"}));
    EXPECT_EQ(setting().GAME_STATUS(), kStatusPrepare);
}

}  // namespace
