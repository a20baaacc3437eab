// The main screen as the main layer builds it: what shows right after creation, the catchers,
// the arrays the phases index, the door colour plates, the host records of the start, the
// reward badges and the stage's two scroll positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/core/UserDefault.h"
#include "engine/input/Menu.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/RewardWindow.h"
#include "game/daycycle/GameLayer.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/Room.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/story/MonsterList.h"
#include "game/story/StageSelectWindow.h"
#include "game/story/TutorialWindow.h"
#include "game/story/UnitList.h"
#include "game/ui/DayWindow.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ItemWindow.h"
#include "game/ui/Stage.h"
#include "game/ui/WaveWindow.h"

namespace {

using gametest::GameFixture;

// Size of the design screen. The boxes below are compared with it, and the catchers must reach its
// corners.
constexpr float kScreenWidth = 640.0f;
constexpr float kScreenHeight = 1136.0f;
constexpr float kInnBottom = 88.0f;  // the stage's height on the screen while the inn shows

// The box of a node's content on the design screen.
engine::Rect worldBox(const engine::Node& node)
{
    // Transforms all four corners and takes their extremes, so the box stays right for scaled,
    // turned or mirrored nodes. A node 80 wide and mirrored at x 0 has corners at 0 and -80, which
    // gives minX -80 and width 80.
    const engine::AffineTransform t = node.getNodeToWorldTransform();
    const engine::Size size = node.getContentSize();
    const engine::Vec2 corners[] = {t.apply({0.0f, 0.0f}), t.apply({size.width, 0.0f}),
                                    t.apply({0.0f, size.height}),
                                    t.apply({size.width, size.height})};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const engine::Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

// Edges that touch still count as inside, so a node that fits exactly passes.
bool contains(const engine::Rect& outer, const engine::Rect& inner)
{
    return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
           inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
           inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

// Looks at direct children only, in their order in the parent, and also finds classes derived from
// T. The pointers are borrowed: the parent goes on owning the nodes.
template <class T>
std::vector<T*> childrenOfType(const engine::Node& parent)
{
    std::vector<T*> found;
    for (const auto& child : parent.getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

// Null, a node that is no sprite and a sprite without texture give an empty string, so any child
// can be asked for its picture without a check.
std::string pictureOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getName()
                                                                : "";
}

// Tests on the whole main screen. Saved values are set first and startGame is called afterwards,
// because the screen is built from them.
class ScreenAssemblyTest : public GameFixture {
protected:
    // Through the title's continue button into the preparation, with the curtain gone.
    void continueIntoPreparation()
    {
        // These three values must be stored before startGame, so that the title offers to continue
        // and leads to the preparation.
        setting().saveTutorialFlag(false);
        setting().saveSelectedGameModeFlag(true);
        setting().setGameStatus(kStatusPrepare);
        startGame();
        tapAt(540.0f, 510.0f);
        // Leaves time for the change from the title to the preparation to run out before the
        // screen is looked at.
        stepSeconds(2.0f);
        // A fatal check inside a helper ends the helper alone, not the test that called it. The
        // failure is still reported, but the caller's next lines run.
        ASSERT_FALSE(game().screen().titlePicture->isVisible());
        forgetRecords();
    }
};

TEST_F(ScreenAssemblyTest, OnlyTheCountersShowOnTheMainLayerAfterCreation)
{
    startGame();
    GameLayer& layer = game();
    // The list is complete: any other direct child must be hidden, so a new node that shows from
    // the start has to be added here. The pause button is entered through its parent, because the
    // menu around it is what hangs on the layer.
    const engine::Node* shown[] = {
        layer.screen().stage.get(),      layer.screen().titlePicture.get(),
        layer.screen().goldWindow.get(), layer.screen().dayWindow.get(),
        layer.screen().waveWindow.get(), layer.screen().pauseButton->getParent()};
    int hidden = 0;
    for (const auto& child : layer.getChildren()) {
        const bool expectShown =
            std::find(std::begin(shown), std::end(shown), child.get()) != std::end(shown);
        EXPECT_EQ(child->isVisible(), expectShown)
            << "child at z " << child->getZOrder() << " " << pictureOf(child.get());
        hidden += expectShown ? 0 : 1;
    }
    // Windows, messages, catchers, menus and the eight rooms.
    EXPECT_GE(hidden, 30);
}

TEST_F(ScreenAssemblyTest, WindowsOfTheMainLayerByPlace)
{
    startGame();
    // A group of nodes of one type that share position and z order.
    struct Placed {
        const char* name;
        std::vector<engine::Node*> nodes;
        float x, y;
        int z;
    };
    // Turns a vector of pointers to some window type into one of plain node pointers, so that all
    // types fit into the same table.
    auto all = [](auto found) { return std::vector<engine::Node*>(found.begin(), found.end()); };
    const GameLayer& layer = game();
    const Placed windows[] = {
        {"tutorial window", all(childrenOfType<TutorialWindow>(layer)), 320, 488, 44},
        {"pointing hands", all(childrenOfType<Fingertip>(layer)), 320, 488, 44},
        {"breakfast menu", all(childrenOfType<BreakfastMenu>(layer)), 320, 560, 44},
        {"item window", all(childrenOfType<ItemWindow>(layer)), 320, 560, 44},
        {"monster book", all(childrenOfType<MonsterList>(layer)), 320, 560, 44},
        {"unit list", all(childrenOfType<UnitList>(layer)), 320, 560, 44},
        {"exchange window", all(childrenOfType<ExchangeWindow>(layer)), 320, 560, 44},
        {"merchant window", all(childrenOfType<HawkerWindow>(layer)), 320, 560, 44},
        {"stage select window", all(childrenOfType<StageSelectWindow>(layer)), 320, 660, 44},
        {"reward window", all(childrenOfType<RewardWindow>(layer)), 320, 472, 44},
        {"rooms", all(childrenOfType<Room>(layer)), 0, 0, 10},
    };
    // Matched to the table above by index, so both must keep the same order and length. There are
    // two pointing hands and eight rooms; the other types appear once.
    const std::size_t counts[] = {1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 8};
    for (std::size_t i = 0; i < std::size(windows); ++i) {
        const Placed& w = windows[i];
        SCOPED_TRACE(w.name);
        // The count is checked first, because the loop over an empty list would pass without
        // testing anything.
        ASSERT_EQ(w.nodes.size(), counts[i]);
        for (const engine::Node* node : w.nodes) {
            EXPECT_EQ(node->getPosition(), engine::Vec2(w.x, w.y));
            EXPECT_EQ(node->getZOrder(), w.z);
        }
    }
    // The type search says nothing about order. This makes sure that rooms.at(i) really is room i,
    // on which all indexed access rests.
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_EQ(layer.screen().rooms.at(room)->getRoomIndex(), room);
    }

    struct Message {
        const char* picture;
        float x, y;
        int z;
    };
    // Plain sprites have no type of their own to search for, so they are known by the picture they
    // carry right after creation. The last one sits at z 11, just above the two at z 10.
    const Message messages[] = {
        {"w_friend.png", 320, 560, 44},   {"w_quit.png", 320, 560, 44},
        {"w_gameover.png", 320, 560, 44}, {"story_1_1.png", 320, 408, 44},
        {"stageclear.png", 320, 608, 44}, {"youlose.png", 320, 608, 44},
        {"w_get_01.png", 320, 472, 44},   {"w_shortage.png", 320, 600, 10},
        {"w_sofa_1.png", 320, 600, 10},   {"w_room_1b.png", 320, 600, 11},
    };
    for (const Message& m : messages) {
        SCOPED_TRACE(m.picture);
        int found = 0;
        for (const auto& child : layer.getChildren()) {
            if (pictureOf(child.get()) == m.picture) {
                ++found;
                EXPECT_EQ(child->getPosition(), engine::Vec2(m.x, m.y));
                EXPECT_EQ(child->getZOrder(), m.z);
            }
        }
        // Exactly one child may carry the picture: none means that the message is missing or
        // starts with another picture, and two would make the search ambiguous.
        EXPECT_EQ(found, 1);
    }
}

TEST_F(ScreenAssemblyTest, FullScreenCatchersOfTheMainLayer)
{
    startGame();
    // (touch priority, z) of each catcher alone in its menu.
    std::vector<std::pair<int, int>> catchers;
    for (const engine::Menu* menu : childrenOfType<engine::Menu>(game())) {
        // The upgrade dialog's two catchers are its own business.
        if (menu->getChildrenCount() != 1 || menu == game().screen().reinforceCatcher.get() ||
            menu == game().screen().reinforceCloseCatcher.get()) {
            // Leaves out menus with several items and the dialog's own pair, so what remains are
            // menus with a single item.
            continue;
        }
        // The access to the first child is valid because menus with any other number of children
        // were skipped above.
        const auto* item = dynamic_cast<const engine::MenuItem*>(menu->getChildren()[0].get());
        ASSERT_NE(item, nullptr);
        // One pixel inside two opposite corners, (1, 1) and (639, 1135). An upright rectangle that
        // holds both covers nearly the whole screen, while an ordinary button fails at one of
        // them.
        if (!item->containsWorldPoint({1.0f, 1.0f}) ||
            !item->containsWorldPoint({kScreenWidth - 1.0f, kScreenHeight - 1.0f})) {
            continue;
        }
        // A visible catcher would take the touches meant for the screen below it, so none may be
        // up at the start.
        EXPECT_FALSE(menu->isVisible());
        catchers.emplace_back(menu->getTouchPriority(), menu->getZOrder());
    }
    // Sorted by priority and then by z, so the order in which the layer adds its menus does not
    // matter. The expected list must be written in the same order.
    std::sort(catchers.begin(), catchers.end());
    // Story, empty and game-over catchers, and the battle end's.
    const std::vector<std::pair<int, int>> expected = {
        {-131, 10}, {-131, 10}, {-131, 44}, {-129, 10}};
    EXPECT_EQ(catchers, expected);
}

TEST_F(ScreenAssemblyTest, FiguresAndMarkersByIndex)
{
    startGame();
    const GameLayer& layer = game();
    const Stage* stage = layer.screen().stage.get();

    // Expected place and direction of one guest fighter, given in stage coordinates.
    struct Fighter {
        int index;
        float x, y;
        bool facingRight;
    };
    // Sixteen fighters wait on each side, four to a row. Index 5 is row 1, column 1: x = -40 - 80
    // = -120 and y = 600 - 160 = 440. On the right, index 22 is 16 + 6, so row 1, column 2: x =
    // 680 + 160 = 840. All stand outside the 640 wide screen and face inwards.
    const Fighter fighters[] = {{0, -40, 600, true},   {3, -280, 600, true},  {5, -120, 440, true},
                                {15, -280, 120, true}, {16, 680, 600, false}, {22, 840, 440, false},
                                {31, 920, 120, false}};
    for (const Fighter& f : fighters) {
        SCOPED_TRACE("guest fighter " + std::to_string(f.index));
        const BattleCharacter* fighter = layer.screen().battleCustomers.at(f.index);
        // The fighters must hang on the stage and not on the layer, so that they move along when
        // the stage scrolls.
        EXPECT_EQ(fighter->getParent(), stage);
        EXPECT_EQ(fighter->getPosition(), engine::Vec2(f.x, f.y));
        EXPECT_EQ(fighter->isFacingRight(), f.facingRight);
        EXPECT_EQ(fighter->getKind(), 20);
        EXPECT_EQ(fighter->getZOrder(), 5);
        EXPECT_FALSE(fighter->isVisible());
    }
    // Both pools have the same size, taken from the day state. Each is filled with a single kind
    // and stays hidden at the start.
    for (int i = 0; i < layer.dayState().fighterPoolSize; ++i) {
        EXPECT_EQ(layer.screen().fighterPoolA.at(i)->getKind(), 12);
        EXPECT_EQ(layer.screen().fighterPoolB.at(i)->getKind(), 5);
        EXPECT_FALSE(layer.screen().fighterPoolA.at(i)->isVisible());
        EXPECT_FALSE(layer.screen().fighterPoolB.at(i)->isVisible());
    }

    // Rooms 0 to 3 run down the left side and 4 to 7 down the right, 160 apart.
    const engine::Vec2 doors[Setting::kRoomCount] = {
        {40, 600}, {40, 440}, {40, 280}, {40, 120}, {600, 600}, {600, 440}, {600, 280}, {600, 120}};
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        SCOPED_TRACE("room " + std::to_string(room));
        // The picture names count rooms from one, while the arrays count from zero.
        const std::string number = std::to_string(room + 1);
        EXPECT_EQ(layer.screen().doorItems.at(room)->getPosition(), doors[room]);
        EXPECT_TRUE(layer.screen().doorItems.at(room)->isVisible());
        // Door, plate and chip share one spot, and of these three only the door may show at the
        // start.
        EXPECT_EQ(layer.screen().doorPlates.at(room)->getPosition(), doors[room]);
        EXPECT_EQ(pictureOf(layer.screen().doorPlates.at(room)), "door_" + number + "p.png");
        EXPECT_FALSE(layer.screen().doorPlates.at(room)->isVisible());
        EXPECT_EQ(layer.screen().chipItems.at(room)->getPosition(), doors[room]);
        EXPECT_FALSE(layer.screen().chipItems.at(room)->isVisible());
        const engine::Sprite* mark = layer.screen().doorColorMarks.at(room);
        EXPECT_EQ(mark->getParent(), layer.screen().doorItems.at(room));
        // Measured from the door item, which is the parent of the mark, and not from the stage.
        EXPECT_EQ(mark->getPosition(), engine::Vec2(40, 70));
        EXPECT_EQ(mark->getZOrder(), 12);
    }

    struct Point {
        int index;
        float x, y;
    };
    // Four points belong to each door, so index / 4 is the room. Index 13 is room 3, point 1: the
    // door at (40, 120) plus (160, 80) gives (200, 200). On the right side the x offset is
    // mirrored, so index 16 stands at 600 - 160 = 440.
    const Point points[] = {{0, 200, 600},  {1, 200, 680},  {2, 120, 680},  {3, 120, 600},
                            {13, 200, 200}, {16, 440, 600}, {18, 520, 680}, {31, 520, 120}};
    for (const Point& p : points) {
        SCOPED_TRACE("assist point " + std::to_string(p.index));
        const engine::MenuItem* point = layer.screen().assistPoints.at(p.index);
        // The tag repeats the index in the array; the two must stay equal wherever a point is told
        // by its tag.
        EXPECT_EQ(point->getTag(), p.index);
        EXPECT_EQ(point->getPosition(), engine::Vec2(p.x, p.y));
        EXPECT_FALSE(point->isVisible());
    }
}

TEST_F(ScreenAssemblyTest, DoorColourFollowsTheLodgersLeader)
{
    // One reserved room, with the kinds in two member slots of its party and the door mark
    // expected from them.
    struct Lodging {
        int room;
        int party;
        std::int32_t front;  // member slot 0
        std::int32_t back;   // member slot 2
        const char* colour;  // nullptr: no plate
    };
    // The front member decides, so 23 before 7 gives the plate for 23. With 20 in front the back
    // slot decides, as in 20 before 7, which gives door_color4.png. The last three rows end
    // without a plate: kind 1 in front, 20 in both slots, and kind 6 behind 20.
    const Lodging lodgings[] = {
        {0, 3, 2, 20, "door_color1.png"}, {1, 0, 23, 7, "door_color11.png"},
        {4, 1, 20, 7, "door_color4.png"}, {5, 2, 20, 24, "door_color12.png"},
        {6, 4, 1, 20, nullptr},           {7, 5, 20, 20, nullptr},
        {3, 6, 20, 6, nullptr},
    };
    // Every room gets a party of its own with a different number, so a mix-up of the room index
    // and the party index would show. All of it is saved before the screen is built.
    for (const Lodging& l : lodgings) {
        setting().savePartyMember(l.party, 0, l.front);
        setting().savePartyMember(l.party, 2, l.back);
        setting().saveRoomReserve(l.room, l.party);
    }
    startGame();
    for (const Lodging& l : lodgings) {
        SCOPED_TRACE("room " + std::to_string(l.room));
        const engine::Sprite* mark = game().screen().doorColorMarks.at(l.room);
        EXPECT_EQ(mark->isVisible(), l.colour != nullptr);
        if (l.colour != nullptr) {
            EXPECT_EQ(pictureOf(mark), l.colour);
        }
    }
    EXPECT_FALSE(game().screen().doorColorMarks.at(2)->isVisible());  // no party

    // Hides the marks although the reservations are still stored, so it works on the display
    // alone.
    game().screen().eraseDoorColor();
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        EXPECT_FALSE(game().screen().doorColorMarks.at(room)->isVisible());
    }
}

TEST_F(ScreenAssemblyTest, BuildingTheScreenRecordsNoClearTimeAndEndsTheFirstPlay)
{
    // The test makes sense only on a fresh store; otherwise the flag below could have been cleared
    // earlier.
    ASSERT_TRUE(setting().isFirstPlay());
    GameLayer* layer = GameLayer::create();
    ASSERT_NE(layer, nullptr);
    scene().addChild(layer);
    // The common prefix picks up the records of all three modes and leaves out other host calls.
    // With no clear time stored, each mode reports 999.
    EXPECT_EQ(linesStartingWith(takeHostCalls(), "recordClearTime"),
              (std::vector<std::string>{"recordClearTime(999)", "recordClearTimeHardMode(999)",
                                        "recordClearTimeChaosMode(999)"}));
    EXPECT_FALSE(setting().isFirstPlay());
    // The default is true, so only a value that was really written as false passes.
    EXPECT_FALSE(engine::UserDefault::sharedInstance().getBoolForKey("IS_FIRST_PLAY", true));
    // On the first play there is nothing to continue yet.
    EXPECT_FALSE(layer->screen().continueButton->isVisible());
}

TEST_F(ScreenAssemblyTest, RewardBadgesTakeTapsAndDoNothing)
{
    setting().saveGold(100);
    setting().saveCurrentStage(12);
    continueIntoPreparation();
    // The menu and the two badges are shown by hand, which spares the test a whole battle.
    game().screen().battleEndMenu->setVisible(true);
    game().screen().shareBadge->setVisible(true);
    game().screen().reviewBadge->setVisible(true);

    for (const engine::Vec2 badge : {engine::Vec2(540, 570), engine::Vec2(540, 655)}) {
        SCOPED_TRACE(std::to_string(badge.y));
        tapAt(badge.x, badge.y);
        // Gives an action that is put off to the next frame the chance to show itself before the
        // checks.
        stepFrames(2);
        EXPECT_TRUE(takeAudio().empty());
        EXPECT_TRUE(takeHostCalls().empty());
        // A badge must not pay out any gold.
        EXPECT_EQ(setting().gold(), 100);
        EXPECT_TRUE(game().screen().shareBadge->isVisible());
        EXPECT_TRUE(game().screen().reviewBadge->isVisible());
    }
    // The default is false, so this holds both when the key was never written and when it was
    // stored as false.
    EXPECT_FALSE(engine::UserDefault::sharedInstance().getBoolForKey("IS_WRITED_TWIT", false));
    EXPECT_FALSE(engine::UserDefault::sharedInstance().getBoolForKey("IS_WRITED_REVIEW", false));

    // The review button beside its badge does reach the host.
    tapAt(320, 655);
    // This also shows that the menu does accept touches, so the silence above comes from the
    // badges and not from a dead menu.
    EXPECT_EQ(takeHostCalls(), std::vector<std::string>{"postReview()"});
}

TEST_F(ScreenAssemblyTest, StageScrollsBetweenTheInnAndTheLivingQuarters)
{
    continueIntoPreparation();
    Stage* stage = game().screen().stage.get();
    const engine::Rect screen(0.0f, 0.0f, kScreenWidth, kScreenHeight);
    // The floor and all living items together, so that both scroll positions are checked on the
    // same set.
    std::vector<const engine::Node*> living = {game().screen().livingFloor.get()};
    for (int i = 0; i < MainScreen::kLivingItemCount; ++i) {
        // The enum values are taken as 0 up to kLivingItemCount - 1, so a gap in them would break
        // this loop.
        living.push_back(game().screen().livingItems.at(static_cast<MainScreen::LivingItem>(i)));
    }
    // The shade has no type of its own to ask for, so it is found among the stage's sprites by its
    // picture.
    const engine::Sprite* livingShade = nullptr;
    for (const engine::Sprite* sprite : childrenOfType<engine::Sprite>(*stage)) {
        if (pictureOf(sprite) == "black_room.png") {
            livingShade = sprite;
        }
    }
    ASSERT_NE(livingShade, nullptr);

    // The inn: the living quarters lie below its floor, under their shade.
    ASSERT_EQ(stage->getPosition(), engine::Vec2(0.0f, kInnBottom));
    EXPECT_TRUE(livingShade->isVisible());
    for (const engine::Node* node : living) {
        SCOPED_TRACE(pictureOf(node));
        const engine::Rect box = worldBox(*node);
        // The upper edge of each node may touch the line at 88 but not pass it, or it would stick
        // out into the inn.
        EXPECT_LE(box.origin.y + box.size.height, kInnBottom);
        // Two things are needed for the shade to hide a node: it must cover the whole box, and it
        // must be drawn later, which the lower z order of the node ensures.
        EXPECT_TRUE(contains(worldBox(*livingShade), box));
        EXPECT_LT(node->getZOrder(), livingShade->getZOrder());
    }
    EXPECT_TRUE(contains(screen, worldBox(*game().screen().doorItems.at(0))));
    // Doors 0 and 7 are at opposite ends of the two columns, top left and bottom right, so
    // together they stand for the whole set.
    EXPECT_TRUE(contains(screen, worldBox(*game().screen().doorItems.at(7))));

    // The living quarters: all of them on the screen, the inn's top part above it.
    stage->setPosition(0.0f, 808.0f);
    // The stage has moved up by 808 - 88 = 720, and the same nodes that lay below the inn must now
    // fit on the screen completely.
    for (const engine::Node* node : living) {
        SCOPED_TRACE(pictureOf(node));
        EXPECT_TRUE(contains(screen, worldBox(*node)));
    }
    // Doors 0 and 4 form the top row and must have left the screen entirely, with even their lower
    // edge at 1136 or above.
    EXPECT_GE(worldBox(*game().screen().doorItems.at(0)).origin.y, kScreenHeight);
    EXPECT_GE(worldBox(*game().screen().doorItems.at(4)).origin.y, kScreenHeight);
    // Door 3 is at the bottom of its column, 480 below door 0, so its lower edge is still under
    // the top of the screen.
    EXPECT_LT(worldBox(*game().screen().doorItems.at(3)).origin.y, kScreenHeight);
}

}  // namespace
