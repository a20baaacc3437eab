// Guest room view: entering and leaving, bed making, furniture purchases and the reinforce window.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameFixture.h"
#include "RecordingTutorial.h"
#include "engine/core/UserDefault.h"
#include "engine/input/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/inn/PriceWindow.h"
#include "game/inn/Room.h"
#include "game/inn/RoomTutorial.h"
#include "game/ui/GoldWindow.h"

namespace {

// Room index 2: the third room, the one the guided day furnishes.
constexpr int kRoom = 2;

// A touch position on the design screen; RoomTest::tap hands its two coordinates to the fixture's
// tapAt.
struct Point {
    float x;
    float y;
};
// Beds 0 and 1 share the row at y 568 and beds 2 and 3 the row at y 328, left before right. All
// four belong to the one slot kSlotBed.
constexpr Point kBedTaps[Room::kBedCount] = {{120, 568}, {520, 568}, {120, 328}, {520, 328}};
constexpr Point kSofaTap{480, 768};
constexpr Point kYesTap{220, 460};
constexpr Point kNoTap{420, 460};
// On the floor, clear of every other piece.
constexpr Point kFloorTap{320, 700};
// Outside every piece and button of the room.
constexpr Point kBareTap{600, 100};

// Gives the texture name of a sprite. A null node, a node that is no sprite and a sprite without
// texture all give an empty string, since dynamic_cast turns the first two into a null pointer.
std::string pictureOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (sprite == nullptr || sprite->getTexture() == nullptr) {
        return "";
    }
    return sprite->getTexture()->getName();
}

// The picture a furniture button shows; empty when its two frames disagree.
std::string pictureOf(const engine::MenuItemSprite* item)
{
    // The item itself must not be null here, unlike in the overload for nodes. Each frame goes
    // through that overload, so two frames without a texture also end as an empty string.
    const std::string normal = pictureOf(item->getNormalImage());
    return normal == pictureOf(item->getSelectedImage()) ? normal : "";
}

// Puts one room into the scene with a recording tutorial attached. The tests tap it at fixed
// points and compare window state, picture names, sounds and host calls. The three predicates
// below describe the upgrade dialog; any mixed state fails all three.
class RoomTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The plain room tests run with the guided day off; RoomTutorialTest turns the flag on
        // again after this set-up.
        setting().saveTutorialFlag(false);
        room_ = Room::create(kRoom, setting());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null room.
        ASSERT_NE(room_, nullptr);
        room_->setTutorial(&tutorial_);
        scene().addChild(room_);
        // Drops whatever building the room left in the logs, so that a test sees just the records
        // of its own steps.
        forgetRecords();
    }

    void tap(Point at) { tapAt(at.x, at.y); }

    // Reading the audio log also empties it: a second call returns the sounds made since the first
    // one. Lines that do not start with playEffect are dropped.
    std::vector<std::string> effects() { return linesStartingWith(takeAudio(), "playEffect"); }

    // The offer state: the window with its yes and no buttons, the blocking layer up against other
    // touches, and the closing layer down because a stray touch must not dismiss a question.
    bool offerShown() const
    {
        return room_->getReinforceWindow()->isVisible() && room_->getYesNoMenu()->isVisible() &&
               room_->getBlockLayer()->isVisible() && !room_->getCloseLayer()->isVisible();
    }
    // The result state, used for a purchase and for a shortage alike: no buttons, and the closing
    // layer in place of the blocking one.
    bool resultShown() const
    {
        return room_->getReinforceWindow()->isVisible() && !room_->getYesNoMenu()->isVisible() &&
               !room_->getBlockLayer()->isVisible() && room_->getCloseLayer()->isVisible();
    }
    // Checks all four parts, because a layer left behind by a closed window would still count as a
    // fault although nothing is seen.
    bool closed() const
    {
        return !room_->getReinforceWindow()->isVisible() && !room_->getYesNoMenu()->isVisible() &&
               !room_->getBlockLayer()->isVisible() && !room_->getCloseLayer()->isVisible();
    }
    std::string reinforcePicture() const { return pictureOf(room_->getReinforceWindow()); }

    // Reads the store beneath Setting, so a value that was changed only in memory does not pass.
    // The default of -1 marks a key never written, which keeps it apart from a stored grade 0.
    static std::int32_t storedInt(const std::string& key)
    {
        return engine::UserDefault::sharedInstance().getIntegerForKey(key, -1);
    }

    Room* room_ = nullptr;  // owned by the scene
    // Answers the room's question for the current step and logs its calls. It does not advance by
    // itself, so a test sets step by hand.
    gametest::RecordingTutorial tutorial_;
};

// The grades are saved before create, which already has to draw them. Piece pictures count from
// one: grade 3 shows i_table_4.png, grade 4 shows i_bed_5.png, and the sofa without a saved grade
// shows i_sofa_1.png.
TEST_F(RoomTest, StartsHiddenWithEveryPieceAtItsSavedGrade)
{
    setting().saveInteriorGrade(kRoom + 1, Room::kSlotTable, 3);
    setting().saveInteriorGrade(kRoom + 1, Room::kSlotBed, 4);
    Room* other = Room::create(kRoom + 1, setting());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->isVisible());
    EXPECT_EQ(pictureOf(other->getPieceItem(Room::kSlotTable)), "i_table_4.png");
    EXPECT_EQ(pictureOf(other->getPieceItem(Room::kSlotSofa)), "i_sofa_1.png");
    for (int bed = 0; bed < Room::kBedCount; ++bed) {
        EXPECT_EQ(pictureOf(other->getBedItem(bed)), "i_bed_5.png") << "bed " << bed;
    }
    EXPECT_FALSE(other->isBedsUnmade());
    EXPECT_FALSE(other->getReinforceWindow()->isVisible());
}

// The settings change after the room was built, so the right pictures and numbers prove that
// inRoom reads them afresh.
TEST_F(RoomTest, EnteringShowsTheRoomFadesTheOverlayAndShowsTheIconAd)
{
    setting().saveInteriorGrade(kRoom, Room::kSlotSofa, 2);
    setting().saveRoomPriceIndex(kRoom, 3);
    setting().saveGold(1234);
    room_->inRoom();

    EXPECT_TRUE(room_->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect door_open.wav"});
    EXPECT_EQ(pictureOf(room_->getPieceItem(Room::kSlotSofa)), "i_sofa_3.png");
    EXPECT_EQ(room_->getPriceWindow()->getGrade(), 2);
    EXPECT_EQ(room_->getPriceWindow()->getPriceIndex(), 3);
    // The price is (5 + price index) x (room grade + 1), here (5 + 3) x (2 + 1) = 24.
    EXPECT_EQ(shownDigits(*room_->getPriceWindow()->getPriceDigits()), "24");
    EXPECT_EQ(shownDigits(*room_->getGoldWindow()->getDisplay()), "1234");
    EXPECT_TRUE(room_->getBlackOverlay()->isVisible());
    // No time has been stepped yet, so the overlay must start fully opaque.
    EXPECT_EQ(room_->getBlackOverlay()->getOpacity(), 255);

    // 0.3 s lies inside the 0.4 s fade; the further 0.15 s brings the total to 0.45 s, just past
    // its end.
    stepSeconds(0.3f);
    EXPECT_TRUE(takeHostCalls().empty()) << "the ad waits for the fade";
    stepSeconds(0.15f);
    EXPECT_EQ(room_->getBlackOverlay()->getOpacity(), 0);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showIconAd()"});
}

TEST_F(RoomTest, LeavingHidesTheRoomAndTheIconAd)
{
    room_->inRoom();
    // Lets the fade finish and the ad appear first, so that leaving has a visible ad to hide.
    stepSeconds(0.5f);
    forgetRecords();
    room_->outRoom();
    EXPECT_FALSE(room_->isVisible());
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect door_open.wav"});
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    EXPECT_TRUE(tutorial_.take().empty()) << "the guided day is off";
}

// The icon ad waits for the overlay's 0.4 s fade; a player who walks out before it ends must
// not find the ad on the inn view.
TEST_F(RoomTest, LeavingDuringTheFadeCancelsThePendingIconAd)
{
    // All three stays end before the 0.4 s fade does, from leaving at once to just short of the
    // end. The same room is entered again each time, so a leftover from one round would also show
    // in the next.
    for (const float stay : {0.0f, 0.2f, 0.38f}) {
        SCOPED_TRACE("left after " + std::to_string(stay) + " s");
        room_->inRoom();
        stepSeconds(stay);
        forgetRecords();
        room_->outRoom();
        // One second is longer than the whole fade: an ad still pending would be shown in this
        // time and add a second host call.
        stepSeconds(1.0f);
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    }

    // The counter-check: without it, a room that never shows the ad would pass the loop above.
    room_->inRoom();
    stepSeconds(0.45f);
    EXPECT_EQ(room_->getBlackOverlay()->getOpacity(), 0);
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"showIconAd()"})
        << "a stay through the whole fade still shows the ad";
}

TEST_F(RoomTest, EachPieceOffersItsUpgradeWithItsOwnPicture)
{
    struct Case {
        Point at;
        int slot;
        int grade;
        const char* picture;
    };
    // Offer pictures are numbered by the grade on sale, current grade + 1, so a bed at grade 2
    // offers w_bed_3.png. Two different beds are tapped to show that they lead to the same slot.
    const Case cases[] = {
        {kBedTaps[0], Room::kSlotBed, 0, "w_bed_1.png"},
        {kBedTaps[3], Room::kSlotBed, 2, "w_bed_3.png"},
        {kSofaTap, Room::kSlotSofa, 1, "w_sofa_2.png"},
        {{160, 768}, Room::kSlotBath, 3, "w_bath_4.png"},
        {{320, 488}, Room::kSlotTable, 0, "w_table_1.png"},
        {kFloorTap, Room::kSlotFloor, 2, "w_floor_3.png"},
    };
    room_->inRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The grade is saved while the room is already open, so the offer must look it up at the
        // tap and not keep the one from entering.
        setting().saveInteriorGrade(kRoom, c.slot, c.grade);
        forgetRecords();
        tap(c.at);
        EXPECT_TRUE(offerShown());
        EXPECT_EQ(room_->getSelectedSlot(), c.slot);
        EXPECT_EQ(reinforcePicture(), c.picture);
        EXPECT_EQ(effects(), std::vector<std::string>{"playEffect window.wav"});
        // The offer has to be closed before the next case, because an open one swallows the tap on
        // the next piece.
        tap(kNoTap);
        EXPECT_TRUE(closed());
        EXPECT_EQ(effects(), std::vector<std::string>{"playEffect tap_2.wav"});
    }
}

TEST_F(RoomTest, APieceAtTheTopGradeOffersNothing)
{
    // Grade 4 is the top one. It is stored for every slot, the beds and the floor included.
    for (int slot = 0; slot < Room::kPieceCount; ++slot) {
        setting().saveInteriorGrade(kRoom, slot, 4);
    }
    room_->inRoom();
    forgetRecords();
    for (Point at : {kBedTaps[1], kSofaTap, Point{160, 768}, Point{320, 488}, kFloorTap}) {
        tap(at);
        EXPECT_TRUE(closed()) << at.x << ", " << at.y;
    }
    // Checked once after all taps: a refused piece does not even play the window sound.
    EXPECT_TRUE(effects().empty());
}

TEST_F(RoomTest, OneBedTapMakesEveryBedAndTheNextOneOffersTheUpgrade)
{
    setting().saveInteriorGrade(kRoom, Room::kSlotBed, 1);
    room_->inRoom();
    // Beds 0 and 2 were slept in, so a mix of made and unmade beds is on show.
    const bool slept[Room::kBedCount] = {true, false, true, false};
    room_->prepareBedMaking(slept);
    // One flag speaks for the whole room: it is set although two of the beds are made.
    EXPECT_TRUE(room_->isBedsUnmade());
    // At grade 1 the made bed is i_bed_2.png, and the trailing b marks the same grade unmade.
    const char* unmade[] = {"i_bed_2b.png", "i_bed_2.png", "i_bed_2b.png", "i_bed_2.png"};
    for (int bed = 0; bed < Room::kBedCount; ++bed) {
        EXPECT_EQ(pictureOf(room_->getBedItem(bed)), unmade[bed]) << "bed " << bed;
    }
    // A redraw keeps the slept-in beds unmade.
    room_->changeInterior();
    EXPECT_EQ(pictureOf(room_->getBedItem(2)), "i_bed_2b.png");
    forgetRecords();

    // A made bed of an untidy room makes them all too.
    tap(kBedTaps[3]);
    EXPECT_TRUE(closed());
    // The tap is used up by tidying: only the bed sound plays, and no offer opens over it.
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect bed.wav"});
    EXPECT_FALSE(room_->isBedsUnmade());
    for (int bed = 0; bed < Room::kBedCount; ++bed) {
        EXPECT_FALSE(room_->isBedUnmade(bed));
        EXPECT_EQ(pictureOf(room_->getBedItem(bed)), "i_bed_2.png") << "bed " << bed;
    }

    // With every bed made, a bed behaves like other furniture again and offers grade 1 + 1 = 2.
    tap(kBedTaps[0]);
    EXPECT_TRUE(offerShown());
    EXPECT_EQ(reinforcePicture(), "w_bed_2.png");
}

TEST_F(RoomTest, UnmadeBedsFollowTheBedGradeAfterAPurchase)
{
    setting().saveGold(1000);
    room_->inRoom();
    const bool slept[Room::kBedCount] = {false, true, false, false};
    room_->prepareBedMaking(slept);
    // The sofa is bought because a tap on a bed would make the beds instead. The purchase redraws
    // the room, and bed 1 must come out of that still unmade and at its own grade 0, hence
    // i_bed_1b.png.
    tap(kSofaTap);
    tap(kYesTap);
    EXPECT_EQ(pictureOf(room_->getBedItem(1)), "i_bed_1b.png");
    EXPECT_TRUE(room_->isBedsUnmade());
}

TEST_F(RoomTest, BuyingRaisesThePieceTheRoomGradeAndThePrice)
{
    // The sofa bought three times from grade 0 at price step 1: its count in the room grade
    // goes 1, 2, 4 and the price (5 + 1) x (grade + 1) follows.
    struct Purchase {
        // One purchase step: what it costs, the result picture, the sofa's new picture, the room
        // grade and the price shown afterwards.
        std::int32_t cost;
        const char* bought;
        const char* item;
        int roomGrade;
        const char* price;
    };
    // The two picture names count differently: the first purchase reaches grade 1, which the
    // result calls w_sofa_1b.png and the furniture i_sofa_2.png. The prices are 6 x 2 = 12, 6 x 3
    // = 18 and 6 x 5 = 30.
    const Purchase purchases[] = {
        {100, "w_sofa_1b.png", "i_sofa_2.png", 1, "12"},
        {200, "w_sofa_2b.png", "i_sofa_3.png", 2, "18"},
        {500, "w_sofa_3b.png", "i_sofa_4.png", 4, "30"},
    };
    setting().saveGold(1000);
    room_->inRoom();
    std::int32_t gold = 1000;
    int grade = 0;
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.bought);
        forgetRecords();
        tap(kSofaTap);
        tap(kYesTap);
        // Gold and grade are tracked here on their own, 1000 to 900, 700 and 200, so the checks do
        // not compare the game with itself.
        gold -= p.cost;
        ++grade;
        EXPECT_TRUE(resultShown());
        EXPECT_EQ(reinforcePicture(), p.bought);
        EXPECT_EQ(effects(),
                  (std::vector<std::string>{"playEffect window.wav", "playEffect buy.wav"}));
        EXPECT_EQ(setting().gold(), gold);
        EXPECT_EQ(storedInt("GOLD"), gold);
        // The key holds the room index and the slot: room 2, slot 1 for the sofa.
        EXPECT_EQ(storedInt("ROOM2_INTERIOR1"), grade);
        EXPECT_EQ(shownDigits(*room_->getGoldWindow()->getDisplay()), std::to_string(gold));
        EXPECT_EQ(pictureOf(room_->getPieceItem(Room::kSlotSofa)), p.item);
        EXPECT_EQ(room_->getPriceWindow()->getGrade(), p.roomGrade);
        EXPECT_EQ(pictureOf(room_->getPriceWindow()->getListPicture()),
                  "w_yadodai_" + std::to_string(p.roomGrade) + ".png");
        EXPECT_EQ(shownDigits(*room_->getPriceWindow()->getPriceDigits()), p.price);
        // The result must be gone before the next round, or the tap on the sofa would merely close
        // it. The extra 0.05 s gets past the limit.
        stepSeconds(Room::kResultTime + 0.05f);
        EXPECT_TRUE(closed());
    }
    // Only the sofa changed: no other piece of this room or of another room.
    EXPECT_EQ(storedInt("ROOM2_INTERIOR0"), -1);
    // -1 means the key was never written, which is stricter than a grade still at 0.
    EXPECT_EQ(storedInt("ROOM3_INTERIOR1"), -1);
    // Builds the settings anew from the store, so these values must have been saved and not just
    // held in memory.
    Setting* restarted = Setting::reloadForTesting();
    EXPECT_EQ(restarted->loadInteriorGrade(kRoom, Room::kSlotSofa), 3);
    EXPECT_EQ(restarted->gold(), 200);
}

TEST_F(RoomTest, GoldDecidesBetweenPurchaseAndShortage)
{
    struct Case {
        int grade;
        std::int32_t gold;
        bool bought;
    };
    // The prices by grade are 100, 200, 500 and 1000. Each is tried with the exact sum and with
    // too little, mostly one gold short.
    const Case cases[] = {
        {0, 100, true}, {0, 99, false}, {1, 200, true},  {1, 199, false},
        {2, 500, true}, {2, 0, false},  {3, 1000, true}, {3, 999, false},
    };
    room_->inRoom();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grade " << c.grade << ", gold " << c.gold);
        setting().saveInteriorGrade(kRoom, Room::kSlotTable, c.grade);
        setting().saveGold(c.gold);
        // Taken before the offer opens, to show later that a shortage leaves the room price on
        // display as it was.
        const std::string priceBefore = shownDigits(*room_->getPriceWindow()->getPriceDigits());
        tap({320, 488});
        // Forgets the sound of the opening window, so the shortage branch can expect its own sound
        // alone.
        forgetRecords();
        tap(kYesTap);
        EXPECT_TRUE(resultShown());
        if (c.bought) {
            EXPECT_EQ(setting().gold(), 0) << "the exact price leaves nothing";
            EXPECT_EQ(setting().loadInteriorGrade(kRoom, Room::kSlotTable), c.grade + 1);
            EXPECT_EQ(reinforcePicture(), "w_table_" + std::to_string(c.grade + 1) + "b.png");
        } else {
            EXPECT_EQ(setting().gold(), c.gold);
            EXPECT_EQ(setting().loadInteriorGrade(kRoom, Room::kSlotTable), c.grade);
            EXPECT_EQ(reinforcePicture(), "w_shortage.png");
            EXPECT_EQ(effects(), std::vector<std::string>{"playEffect boo.wav"});
            EXPECT_EQ(shownDigits(*room_->getPriceWindow()->getPriceDigits()), priceBefore);
        }
        stepSeconds(Room::kResultTime + 0.05f);
        EXPECT_TRUE(closed());
    }
}

TEST_F(RoomTest, TheResultClosesAfterTwoSecondsOrAtTheNextTouch)
{
    // 50 gold is below the 100 of the first upgrade. Each yes ends in a shortage that changes
    // nothing, so the sofa can offer the same step again and again.
    setting().saveGold(50);
    room_->inRoom();
    tap(kSofaTap);
    tap(kYesTap);
    stepSeconds(Room::kResultTime - 0.1f);
    EXPECT_TRUE(resultShown());
    // The first wait stops 0.1 s short of the limit, and this one ends 0.05 s beyond it.
    stepSeconds(0.15f);
    EXPECT_TRUE(closed());

    // A touch anywhere closes the result at once, even over a piece of furniture.
    tap(kSofaTap);
    tap(kYesTap);
    forgetRecords();
    // The bed lies under the closing layer, so the touch is spent on closing: no offer for the bed
    // opens and just the closing sound is heard.
    tap(kBedTaps[0]);
    EXPECT_TRUE(closed());
    EXPECT_EQ(effects(), std::vector<std::string>{"playEffect tap_2.wav"});

    // The timer of a closed result must not close the next offer.
    tap(kSofaTap);
    // Longer than a full result time, so a timer left over from the result closed above would fire
    // here and take the offer away.
    stepSeconds(Room::kResultTime + 0.5f);
    EXPECT_TRUE(offerShown());
}

TEST_F(RoomTest, TheOfferSwallowsEveryTouchButYesAndNo)
{
    setting().saveGold(1000);
    room_->inRoom();
    tap(kSofaTap);
    forgetRecords();
    // Covers the piece on offer, another piece, the floor and a place with nothing on it.
    for (Point at : {kSofaTap, kBedTaps[2], kFloorTap, kBareTap}) {
        tap(at);
    }
    EXPECT_TRUE(offerShown());
    // A tap that got through to the bed would have changed the selected slot.
    EXPECT_EQ(room_->getSelectedSlot(), Room::kSlotSofa);
    EXPECT_TRUE(effects().empty());
    EXPECT_FALSE(room_->getPriceWindow()->isListOpen());

    // Refusing must leave both the gold and the grade alone.
    tap(kNoTap);
    EXPECT_TRUE(closed());
    EXPECT_EQ(setting().gold(), 1000);
    EXPECT_EQ(setting().loadInteriorGrade(kRoom, Room::kSlotSofa), 0);
}

TEST_F(RoomTest, FurnitureLiesAboveTheFloor)
{
    room_->inRoom();
    // This point is inside both the table and the floor, so the selected slot tells which of the
    // two took the touch.
    tap({320, 488});  // the table stands on the floor
    EXPECT_EQ(room_->getSelectedSlot(), Room::kSlotTable);
}

// The same room with the guided day switched on. The flag is set after the room was built, so the
// room has to ask for it while acting and not at creation.
class RoomTutorialTest : public RoomTest {
protected:
    void SetUp() override
    {
        RoomTest::SetUp();
        setting().saveTutorialFlag(true);
        forgetRecords();
    }
};

TEST_F(RoomTutorialTest, OnlyTheSofaAtStepTwelveOpensAnOffer)
{
    const bool slept[Room::kBedCount] = {true, true, false, false};
    // The beds are left unmade before entering, so entering must not tidy them either.
    room_->prepareBedMaking(slept);
    room_->inRoom();
    stepSeconds(0.5f);
    // Entering itself calls the tutorial; those calls are taken out so that the later checks start
    // from nothing.
    tutorial_.take();
    forgetRecords();
    // Step 12 is in the list as well: even then a piece other than the sofa stays shut.
    for (int step : {4, 5, 12}) {
        tutorial_.step = step;
        for (Point at : {kBedTaps[0], Point{160, 768}, Point{320, 488}, kFloorTap}) {
            tap(at);
            EXPECT_TRUE(closed()) << "step " << step << " at " << at.x << ", " << at.y;
        }
    }
    EXPECT_TRUE(room_->isBedsUnmade()) << "beds cannot be made on the guided day";
    tutorial_.step = 5;
    tap(kSofaTap);
    EXPECT_TRUE(closed());
    // Covers all taps since the records were cleared, not just the last one: an ignored touch
    // makes no sound.
    EXPECT_TRUE(effects().empty());
    EXPECT_TRUE(tutorial_.take().empty());

    tutorial_.step = 12;
    tap(kSofaTap);
    EXPECT_TRUE(offerShown());
    // The order counts: the old window and hand go away before the hand moves to position 13.
    EXPECT_EQ(tutorial_.take(), (std::vector<std::string>{"hideTutorialWindow", "hideFingertip",
                                                          "fingertipControl(13)"}));
    tap(kNoTap);
    EXPECT_TRUE(offerShown()) << "no is ignored on the guided day";
}

TEST_F(RoomTutorialTest, TheSofaPurchaseLeadsToStepFiveAfterAPause)
{
    room_->inRoom();
    // The hand is placed at once, while the window of step 4 waits for the 0.4 s fade, as the two
    // waits below show.
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"fingertipControl(4)"});
    stepSeconds(0.3f);
    EXPECT_TRUE(tutorial_.take().empty());
    stepSeconds(0.15f);
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"openTutorial4"});

    tutorial_.step = 12;
    tap(kSofaTap);
    // Removes the three calls made by opening the offer, so the purchase is checked alone.
    tutorial_.take();
    tap(kYesTap);
    // The first sofa upgrade costs 100, so 400 means the test began with 500.
    EXPECT_EQ(setting().gold(), 400);
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"hideFingertip"});
    tap(kBareTap);
    EXPECT_TRUE(resultShown()) << "a touch does not close the result on the guided day";
    stepSeconds(Room::kResultTime + 0.05f);
    EXPECT_TRUE(closed());
    // The next step must not open together with the closing of the result. It follows after a
    // short pause, which the further 0.2 s covers.
    EXPECT_TRUE(tutorial_.take().empty());
    stepSeconds(0.2f);
    EXPECT_EQ(tutorial_.take(), (std::vector<std::string>{"openTutorial5", "fingertipControl(6)"}));

    forgetRecords();
    room_->outRoom();
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"hideFingertip"});
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"hideIconAd()"});
    // The hand is hidden within outRoom itself, but openTutorial6 arrives only with the next
    // frame.
    stepFrames(1);
    EXPECT_EQ(tutorial_.take(), std::vector<std::string>{"openTutorial6"});
}

TEST_F(RoomTutorialTest, AShortageOnTheGuidedDayDoesNotAdvanceIt)
{
    // Less than the 100 the sofa costs, so yes leads to the shortage picture.
    setting().saveGold(10);
    room_->inRoom();
    stepSeconds(0.5f);
    tutorial_.step = 12;
    tap(kSofaTap);
    tutorial_.take();
    tap(kYesTap);
    EXPECT_EQ(reinforcePicture(), "w_shortage.png");
    // Long enough for the result to close and for the pause after it. The log stays empty since
    // before the yes, so a shortage does not even hide the hand, as a purchase does.
    stepSeconds(3.0f);
    EXPECT_TRUE(tutorial_.take().empty());
}

}  // namespace
