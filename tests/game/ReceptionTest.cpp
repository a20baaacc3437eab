// The evening through the headless game: repeaters and their return draw, newcomers, offering
// rooms, lodging by two door taps and what a lodging saves, refusing, the no-room bubble, the
// guided day's two newcomers, the guest call and the merchant's sale at closing time.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "JournalStore.h"
#include "PrepareFixture.h"
#include "game/battle/BattleCharacter.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/EveningCall.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/Reception.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/ui/GoldWindow.h"

namespace {

using gametest::PrepareFixture;

// The open and close buttons over the outer door.
const engine::Vec2 kDoorSign = gametest::onInn(320.0f, 828.0f);
constexpr std::int32_t kTraveller = 18;
constexpr std::int32_t kMerchant = 19;

class ReceptionTest : public PrepareFixture {
protected:
    Reception& reception() { return game().reception(); }
    EveningCall& eveningCall() { return game().eveningCall(); }
    const MainScreen& screen() { return game().screen(); }

    // A roster party of one member in member slot 0.
    void formParty(int slot, std::int32_t kind, std::int32_t level, std::int32_t exponent)
    {
        setting().formationParty(slot);
        setting().savePartyMember(slot, 0, kind);
        setting().savePartyMemberLevel(slot, 0, level);
        setting().savePartyExponent(slot, exponent);
    }

    // Continues into the preparation, taps the open button and waits for the curtain.
    void openTheInn(std::int32_t gold = 1000)
    {
        continueIntoPreparation(gold);
        tap(kDoorSign);
        stepSeconds(0.7f);
        ASSERT_EQ(setting().GAME_STATUS(), kStatusReception);
    }

    // Steps until a party waits with its rooms offered (true) or the evening has moved on to
    // the guest call or closing time (false).
    bool waitForRooms()
    {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            if (reception().isPartyWaiting() && reception().areRoomsOffered()) {
                return true;
            }
            const std::int32_t status = setting().GAME_STATUS();
            if (status == kStatusGuestCall || status == kStatusClosingTime) {
                return false;
            }
            stepFrames(1);
        }
        ADD_FAILURE() << "no party and no closing time after 20 s";
        return false;
    }

    // Steps until closing time, through a guest call if one comes.
    void waitForClosingTime()
    {
        for (int frame = 0; frame < 60 * 20 && setting().GAME_STATUS() != kStatusClosingTime;
             ++frame) {
            stepFrames(1);
        }
        ASSERT_EQ(setting().GAME_STATUS(), kStatusClosingTime);
    }

    // Two taps on the room's door and the walk in.
    void lodgeIn(int room)
    {
        tap(gametest::roomDoorOnInn(room));
        tap(gametest::roomDoorOnInn(room));
        stepSeconds(2.4f);
    }

    bool blinks(int room) { return screen().doorPlates.at(room)->numberOfRunningActions() > 0; }
};

// A roster party with an exponent of 50 or more always comes back; below that by the table,
// here 20 % for an exponent of 9. The seeds are fixed, so the count is the same every run; the
// bounds only say that it is about one evening in five.
TEST_F(ReceptionTest, RepeatersComeBackByTheirExponent)
{
    startGame();
    struct Case {
        std::int32_t exponent;
        int atLeast;
        int atMost;
    };
    constexpr int kEvenings = 200;
    for (const Case& c : {Case{50, kEvenings, kEvenings}, Case{9, 20, 60}}) {
        SCOPED_TRACE(c.exponent);
        int returned = 0;
        for (int seed = 1; seed <= kEvenings; ++seed) {
            formParty(0, kTraveller, 1, c.exponent);
            reception().startReceptionFase();
            engine::Random::seed(seed);
            reception().receptionFase();
            if (setting().loadParty(0)) {
                ++returned;
            }
            setting().dissolutionParty(0);
        }
        EXPECT_GE(returned, c.atLeast);
        EXPECT_LE(returned, c.atMost);
    }
}

TEST_F(ReceptionTest, ALodgingForecastsSavesInItsOrderPaysAndWalksIn)
{
    auto store = std::make_unique<JournalStore>();
    JournalStore* journal = store.get();
    engine::UserDefault::sharedInstance().setStore(std::move(store));
    Setting::reloadForTesting();
    openTheInn();
    ASSERT_TRUE(waitForRooms());

    // The first acceptable room; newcomers of the first chapters accept every room.
    constexpr int kRoom = 5;
    ASSERT_TRUE(blinks(kRoom));
    tap(gametest::roomDoorOnInn(kRoom));
    EXPECT_EQ(reception().getSelectedRoom(), kRoom);
    const std::int32_t match = reception().matchValue(kRoom);
    const std::int32_t forecast = Reception::culcSatisfaction(match);
    EXPECT_EQ(shownDigits(*screen().customerBoard->getSatisfactionDisplay()),
              std::to_string(forecast));
    const int slot = setting().loadEmptyPartySlot();
    const std::int32_t exponentBefore = setting().loadPartyExponent(slot);
    const std::int32_t gold = setting().gold();
    const std::int32_t price = setting().getRoomPrice(kRoom);

    journal->journal.clear();
    tap(gametest::roomDoorOnInn(kRoom));
    const std::string party = std::to_string(slot);
    std::vector<std::string> expected = {"IS_PARTY" + party};
    for (int m = 0; m < Setting::kMemberCount; ++m) {
        const std::string member = "PARTY" + party + "_MEMBER" + std::to_string(m);
        expected.insert(expected.end(), {member, member + "_LEVEL", member + "_EXP"});
    }
    expected.insert(expected.end(),
                    {"PARTY" + party + "_SATISFACTION", "PARTY" + party + "_EXPONENT",
                     "GAME_STATUS", "ROOM" + std::to_string(kRoom) + "_RESERVE", "GOLD", "commit"});
    // The keys only: the values are checked below. One commit for all, so that a kill leaves
    // the party either lodged and paid for or still at the counter.
    std::vector<std::string> written;
    for (const std::string& entry : journal->journal) {
        written.push_back(entry.substr(0, entry.find('=')));
    }
    EXPECT_EQ(written, expected);
    EXPECT_EQ(setting().loadPartySatisfaction(slot), forecast) << "the forecast is what is saved";
    EXPECT_EQ(setting().loadPartyExponent(slot), exponentBefore + match);
    EXPECT_EQ(setting().loadRoomReserve(kRoom), slot);
    EXPECT_EQ(setting().gold(), gold + price);
    EXPECT_EQ(setting().GAME_STATUS(), kStatusRoomGuiding);
    stepFrames(1);
    EXPECT_FALSE(screen().doorItems.at(kRoom)->isVisible()) << "the door stands open";
    EXPECT_FALSE(blinks(kRoom));

    stepSeconds(2.3f);
    EXPECT_TRUE(screen().doorItems.at(kRoom)->isVisible());
    EXPECT_EQ(setting().GAME_STATUS(), kStatusReception);
}

// A lodging paid into a purse at the most a save holds keeps it there.
TEST_F(ReceptionTest, ALodgingOnAFullPurseKeepsItFull)
{
    openTheInn(std::numeric_limits<std::int32_t>::max() - 2);
    ASSERT_TRUE(waitForRooms());
    constexpr int kRoom = 5;
    ASSERT_TRUE(blinks(kRoom));
    ASSERT_GT(setting().getRoomPrice(kRoom), 2);
    tap(gametest::roomDoorOnInn(kRoom));
    tap(gametest::roomDoorOnInn(kRoom));
    EXPECT_EQ(setting().loadRoomReserve(kRoom), 0) << "the party is lodged";
    EXPECT_EQ(setting().gold(), std::numeric_limits<std::int32_t>::max());
}

// A chapter no play reaches (a save edited below the first; past the last the story takes
// over) brings newcomers at the level of chapter 0, never an overflowed one.
TEST_F(ReceptionTest, AChapterBelowTheFirstBringsNewcomersAtLevelZero)
{
    for (const std::int32_t stage : {std::numeric_limits<std::int32_t>::min(), -30000}) {
        SCOPED_TRACE(stage);
        setting().saveCurrentStage(stage);
        openTheInn();
        // The special units and the merchants come at level 1: the first ordinary newcomer.
        constexpr std::int32_t kOrdinary[] = {0, 2, 4, 6, 7, 9, 10, 11, 16};
        bool ordinary = false;
        for (int frame = 0; frame < 60 * 30 && !ordinary; ++frame) {
            stepFrames(1);
            if (!reception().isPartyWaiting()) {
                continue;
            }
            for (const Reception::Member& m : reception().getCurrentParty()) {
                if (std::find(std::begin(kOrdinary), std::end(kOrdinary), m.kind) !=
                    std::end(kOrdinary)) {
                    ordinary = true;
                    EXPECT_EQ(m.level, 0);
                    EXPECT_EQ(m.exp, 0);
                }
            }
            if (!ordinary) {
                reception().tapRefuse();
            }
        }
        EXPECT_TRUE(ordinary);
        game().removeFromParent();
        GameLayer::releaseSharedInstance();
    }
}

TEST_F(ReceptionTest, CheaperRoomsPleaseMore)
{
    startGame();
    const std::int32_t points[] = {3, 2, 1, 0, -1, -2};
    for (int index = 0; index < Setting::kPriceIndexCount; ++index) {
        setting().saveRoomPriceIndex(0, index);
        EXPECT_EQ(game().reception().priceSettingToSatisfaction(0), points[index])
            << "index " << index;
    }
}

// Lodged through the doors: what the board forecasts is what is saved, and the exponent moves
// by the match. A repeater's slot is dissolved when it is lodged again, so it starts from 50.
TEST_F(ReceptionTest, TheMatchDecidesTheForecastTheSatisfactionAndTheExponent)
{
    struct Case {
        const char* name;
        std::int32_t level;                     // of a brave (+4), so the wish is level + 4
        std::array<std::int32_t, 4> furniture;  // interior grades of slots 0-3
        std::int32_t priceIndex;
        bool unmade;
        bool highDraw;  // the required grade drawn two below the wish
        std::int32_t satisfaction;
        std::int32_t exponent;
    };
    const Case cases[] = {
        {"grade 10 for a wish of 10 at index 1", 6, {4, 3, 0, 0}, 1, false, false, 60, 52},
        {"the same unmade at index 5", 6, {4, 3, 0, 0}, 5, true, true, 35, 47},
        {"ten grades above at index 0", 6, {4, 4, 4, 2}, 0, false, false, 90, 63},
        {"nine below a capped wish of 29", 25, {4, 4, 4, 3}, 5, false, false, 5, 41},
    };
    continueIntoPreparation(1000);
    constexpr int kRoom = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        formParty(0, 0, c.level, 50);
        for (int slot = 0; slot < 4; ++slot) {
            setting().saveInteriorGrade(kRoom, slot, c.furniture[slot]);
        }
        setting().saveRoomPriceIndex(kRoom, c.priceIndex);
        const bool beds[Room::kBedCount] = {c.unmade, false, false, false};
        game().screen().rooms.at(kRoom)->prepareBedMaking(beds);

        reception().startReceptionFase();
        // The repeater's one draw is its required grade: pick a seed whose draw gives it.
        for (long seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if ((engine::Random::nextFloat() * 3.0f >= 2.0f) == c.highDraw) {
                engine::Random::seed(seed);
                break;
            }
        }
        ASSERT_TRUE(waitForRooms());
        ASSERT_TRUE(blinks(kRoom));
        tap(gametest::roomDoorOnInn(kRoom));
        EXPECT_EQ(shownDigits(*screen().customerBoard->getSatisfactionDisplay()),
                  std::to_string(c.satisfaction));
        tap(gametest::roomDoorOnInn(kRoom));
        const std::int32_t slot = setting().loadRoomReserve(kRoom);
        ASSERT_NE(slot, Setting::kNoParty);
        EXPECT_EQ(setting().loadPartySatisfaction(slot), c.satisfaction);
        EXPECT_EQ(setting().loadPartyExponent(slot), c.exponent);
        stepSeconds(2.4f);
        setting().dissolutionParty(slot);
        setting().saveRoomReserve(kRoom, Setting::kNoParty);
    }
}

// A repeater sent away leaves the roster for good.
TEST_F(ReceptionTest, ARefusedRepeaterLeavesTheRoster)
{
    formParty(2, kTraveller, 1, 50);
    openTheInn();
    ASSERT_TRUE(waitForRooms());
    ASSERT_TRUE(reception().isRepeaterCheck());
    tap(screen().refuseButton->convertToWorldSpace(
        engine::Vec2(screen().refuseButton->getContentSize().width / 2,
                     screen().refuseButton->getContentSize().height / 2)));
    EXPECT_FALSE(setting().loadParty(2));
    EXPECT_EQ(setting().loadPartyMember(2, 0), Setting::kEmptyMember);
}

// A second tap on the refused party's old door within the second it takes to leave lodges
// nobody.
TEST_F(ReceptionTest, ARefusedPartyIsGoneAtOnce)
{
    openTheInn();
    ASSERT_TRUE(waitForRooms());
    EXPECT_TRUE(screen().refuseButton->isVisible());
    EXPECT_EQ(screen().refuseButton->getPosition(), engine::Vec2(0.0f, 108.0f));
    tap(gametest::roomDoorOnInn(0));
    const int slot = setting().loadEmptyPartySlot();

    tap(screen().refuseButton->convertToWorldSpace(
        engine::Vec2(screen().refuseButton->getContentSize().width / 2,
                     screen().refuseButton->getContentSize().height / 2)));
    EXPECT_FALSE(screen().customerBoard->isVisible());
    EXPECT_FALSE(screen().refuseButton->isVisible());
    tap(gametest::roomDoorOnInn(0));
    stepSeconds(0.5f);
    EXPECT_EQ(setting().loadRoomReserve(0), Setting::kNoParty);
    EXPECT_FALSE(setting().loadParty(slot));
    EXPECT_TRUE(waitForRooms()) << "the next newcomer comes";
}

TEST_F(ReceptionTest, WithNoRoomGoodEnoughThePartyLeavesUnderTheQuitBubble)
{
    setting().saveCurrentStage(1);
    // At the dearest price an unfurnished room assesses below any party's wish.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        setting().saveRoomPriceIndex(room, Setting::kPriceIndexCount - 1);
    }
    openTheInn();
    for (int frame = 0; frame < 60 * 3 && !screen().quitMessage->isVisible(); ++frame) {
        stepFrames(1);
    }
    ASSERT_TRUE(screen().quitMessage->isVisible());
    const float y = screen().quitMessage->getPositionY();
    const float byMembers[] = {550.0f, 550.0f, 450.0f, 350.0f, 250.0f};
    EXPECT_EQ(y, byMembers[reception().getMemberCount()]);
    EXPECT_FALSE(screen().refuseButton->isVisible());
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_FALSE(blinks(room)) << "room " << room;
    }
    tap(gametest::roomDoorOnInn(0));
    stepSeconds(1.3f);
    EXPECT_FALSE(screen().quitMessage->isVisible());
    EXPECT_FALSE(screen().customerBoard->isVisible());
    EXPECT_EQ(setting().loadRoomReserve(0), Setting::kNoParty);
}

// With all eight slots taken by repeaters that are lodged again, no newcomer comes: the evening
// call follows at once, and the merchant among them sells at closing time.
TEST_F(ReceptionTest, EightRepeatersFillTheInnAndTheMerchantSells)
{
    for (int slot = 0; slot < Setting::kPartyCount; ++slot) {
        formParty(slot, slot == 0 ? kMerchant : kTraveller, 1, 50);
    }
    openTheInn(5000);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        ASSERT_TRUE(waitForRooms()) << "repeater " << room;
        EXPECT_TRUE(reception().isRepeaterCheck());
        lodgeIn(room);
    }
    EXPECT_TRUE(linesStartingWith(takeLog(), "MEMBER ").empty()) << "no newcomer was presented";
    waitForClosingTime();
    EXPECT_TRUE(screen().closeButton->isVisible());
    EXPECT_TRUE(screen().outerDoor->isVisible());

    // The merchant's party went into the first room.
    const int item = eveningCall().getMerchantOffer(0);
    ASSERT_NE(item, EveningCall::kNoOffer);
    EXPECT_TRUE(blinks(0));
    for (int room = 1; room < Setting::kRoomCount; ++room) {
        EXPECT_FALSE(blinks(room)) << "room " << room;
    }
    tap(gametest::roomDoorOnInn(0));
    HawkerWindow* hawker = screen().hawkerWindow.get();
    ASSERT_TRUE(hawker->isVisible());
    EXPECT_EQ(hawker->getItem(), item);

    const std::int32_t price = Setting::loadItemPrice(item);
    const std::int32_t stock = setting().loadItemCount(item);
    const std::int32_t gold = setting().gold();
    hawker->tapYes();
    EXPECT_EQ(setting().gold(), gold - price);
    EXPECT_EQ(setting().loadItemCount(item), stock + 1);
    EXPECT_FALSE(hawker->isVisible());
    EXPECT_EQ(eveningCall().getMerchantOffer(0), EveningCall::kNoOffer);
    EXPECT_FALSE(blinks(0));
}

TEST_F(ReceptionTest, TheMerchantWantsMoreThanThePriceAndStocksUpToFour)
{
    startGame();
    HawkerWindow* hawker = game().screen().hawkerWindow.get();
    constexpr int kItem = 3;
    const std::int32_t price = Setting::loadItemPrice(kItem);
    struct Case {
        const char* name;
        std::int32_t gold;
        std::int32_t stock;
        bool sold;
        bool shortage;
    };
    const Case cases[] = {
        {"more than the price", price + 1, 0, true, false},
        {"exactly the price", price, 0, false, true},
        {"stock of four", price * 2, 4, true, false},
        {"stock of five", price * 2, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setting().saveGold(c.gold);
        setting().saveItemCount(kItem, c.stock);
        hawker->openWindow(kItem);
        hawker->tapYes();
        EXPECT_EQ(setting().loadItemCount(kItem), c.sold ? c.stock + 1 : c.stock);
        EXPECT_EQ(setting().gold(), c.sold ? c.gold - price : c.gold);
        EXPECT_EQ(hawker->getShortageNote()->isVisible(), c.shortage);
        EXPECT_EQ(hawker->getCloseAnywhere()->isVisible(), c.shortage);
    }
}

// Two merchants offering one item: once a purchase brings its stock to four, the other room
// stops blinking too; at 48 items held no merchant offers anything.
TEST_F(ReceptionTest, MerchantOffersFollowTheStock)
{
    startGame();
    for (int room = 0; room < 2; ++room) {
        formParty(room, kMerchant, 1, 50);
        setting().saveRoomReserve(room, room);
    }
    for (int item = 0; item < Setting::kItemCount; ++item) {
        setting().saveItemCount(item, item == 5 ? 3 : 4);
    }
    eveningCall().clearMerchantOffers();
    eveningCall().selectMerchantItem();
    eveningCall().flashEnableMerchantRoom();
    ASSERT_EQ(eveningCall().getMerchantOffer(0), 5) << "the only item in stock up to three";
    ASSERT_EQ(eveningCall().getMerchantOffer(1), 5);
    EXPECT_TRUE(blinks(0));
    EXPECT_TRUE(blinks(1));
    setting().saveGold(10000);
    eveningCall().tapDoor(0);
    game().screen().hawkerWindow->tapYes();
    EXPECT_FALSE(blinks(0));
    EXPECT_FALSE(blinks(1)) << "item 5 now stands at four";
    EXPECT_EQ(eveningCall().getMerchantOffer(1), EveningCall::kNoOffer);

    // Twelve items at four: 48 held.
    eveningCall().selectMerchantItem();
    eveningCall().flashEnableMerchantRoom();
    EXPECT_EQ(eveningCall().getMerchantOffer(0), EveningCall::kNoOffer);
    EXPECT_FALSE(blinks(0));
}

// The guest call comes for an occupied room only, and never on the guided day: over many
// draws, every call for an empty room goes straight to closing time.
TEST_F(ReceptionTest, TheGuestCallVisitsOccupiedRoomsOnly)
{
    setting().saveTutorialFlag(false);
    startGame();
    formParty(3, kTraveller, 1, 50);
    setting().saveRoomReserve(3, 3);
    int calls = 0;
    int skipped = 0;
    for (int seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        takeLog();
        eveningCall().startCallGirlFase();
        const bool drawn = !linesStartingWith(takeLog(), "callGirlRoom").empty();
        if (drawn && eveningCall().getCalledRoom() == 3) {
            EXPECT_EQ(setting().GAME_STATUS(), kStatusGuestCall);
            EXPECT_TRUE(game().screen().visitor->isVisible() ||
                        game().screen().visitor->numberOfRunningActions() > 0);
            ++calls;
        } else {
            EXPECT_EQ(setting().GAME_STATUS(), kStatusClosingTime);
            skipped += drawn ? 1 : 0;
        }
        game().screen().visitor->stopAllActions();
        game().screen().visitor->setVisible(false);
    }
    EXPECT_GT(calls, 0);
    EXPECT_GT(skipped, 0) << "some calls were drawn for an empty room";

    setting().saveTutorialFlag(true);
    for (int seed = 1; seed <= 20; ++seed) {
        engine::Random::seed(seed);
        eveningCall().startCallGirlFase();
        EXPECT_EQ(setting().GAME_STATUS(), kStatusClosingTime);
    }
}

// The guided day's evening: two newcomers, the first lodged in room 3, the second too demanding
// for any room, whose bubble opens the next instruction; then closing time.
TEST_F(ReceptionTest, TheGuidedEveningHasTwoNewcomers)
{
    startGame();
    ASSERT_TRUE(setting().isTutorial());
    // Past the title, whose opening catcher would take the door taps.
    game().screen().titlePicture->setVisible(false);
    reception().startReceptionFase();
    ASSERT_TRUE(waitForRooms());
    EXPECT_EQ(reception().getNewcomerCount(), 2);
    EXPECT_EQ(reception().getRequiredRoomGrade(), 0);
    EXPECT_EQ(reception().getCurrentParty()[0].kind, 2);
    EXPECT_EQ(reception().getCurrentParty()[0].level, 2);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(blinks(room), room == 2) << "room " << room;
    }
    EXPECT_FALSE(screen().refuseButton->isVisible()) << "a guided party can only be lodged";
    lodgeIn(1);
    EXPECT_EQ(setting().loadRoomReserve(1), Setting::kNoParty) << "other doors stay shut";
    lodgeIn(2);
    EXPECT_NE(setting().loadRoomReserve(2), Setting::kNoParty);

    for (int frame = 0; frame < 60 * 3 && !screen().quitMessage->isVisible(); ++frame) {
        stepFrames(1);
    }
    EXPECT_EQ(reception().getRequiredRoomGrade(), 13);
    EXPECT_TRUE(screen().quitMessage->isVisible());
    stepFrames(1);
    EXPECT_EQ(screen().tutorialWindow->getStep(), 8);
    waitForClosingTime();
}

// A kill during the evening, here in the middle of a party's walk to its room, continues into
// that night's battle with the parties already lodged.
TEST_F(ReceptionTest, AnEveningCutShortContinuesIntoThatNightsBattle)
{
    openTheInn();
    ASSERT_TRUE(waitForRooms());
    lodgeIn(0);
    ASSERT_TRUE(waitForRooms());
    tap(gametest::roomDoorOnInn(1));
    tap(gametest::roomDoorOnInn(1));
    stepFrames(10);
    ASSERT_EQ(setting().GAME_STATUS(), kStatusRoomGuiding);
    std::vector<std::int32_t> reserves;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        reserves.push_back(setting().loadRoomReserve(room));
    }

    // The process ends here; the next start reads the store it left.
    game().removeFromParent();
    GameLayer::releaseSharedInstance();
    Setting::reloadForTesting();
    continueGame();
    EXPECT_EQ(setting().GAME_STATUS(), kStatusBattle);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(setting().loadRoomReserve(room), reserves[room]) << "room " << room;
    }
    EXPECT_TRUE(setting().loadParty(reserves[0]));
    EXPECT_TRUE(setting().loadParty(reserves[1]));
}

// Rooms naming an unformed slot or one slot twice, and a slot holding members without its
// flag: the evening treats them as free rooms and an empty slot, says so once per key, and
// never puts one party in two rooms.
TEST_F(ReceptionTest, ADisagreeingSaveIsReadAsFreeRoomsAndEmptySlots)
{
    setting().saveRoomReserve(0, 3);  // slot 3 is not formed
    formParty(5, kTraveller, 1, 50);
    setting().saveRoomReserve(1, 5);
    setting().saveRoomReserve(2, 5);             // the second room naming slot 5
    setting().savePartyMember(6, 0, kMerchant);  // members without IS_PARTY6
    openTheInn();
    const std::vector<std::string> warnings = linesStartingWith(takeLog(), "reception: ");
    EXPECT_EQ(warnings.size(), 3u);
    for (const char* key : {"ROOM0_RESERVE", "ROOM2_RESERVE", "PARTY6 "}) {
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [key](const std::string& line) {
                                    return line.find(key) != std::string::npos;
                                }),
                  1)
            << key;
    }
    for (int party = 0; party < 3 && waitForRooms(); ++party) {
        lodgeIn(party);
    }
    std::vector<std::int32_t> named;
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        const std::int32_t slot = setting().loadRoomReserve(room);
        if (slot == Setting::kNoParty) {
            continue;
        }
        EXPECT_TRUE(setting().loadParty(slot)) << "room " << room;
        EXPECT_EQ(std::count(named.begin(), named.end(), slot), 0) << "slot " << slot;
        named.push_back(slot);
    }
    EXPECT_EQ(named.size(), 3u);
}

}  // namespace
