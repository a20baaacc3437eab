// Touch dispatch order, swallowing, the menu's hit test and press tracking, and the guards
// against misuse of menus and the dispatcher.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace enginetest {
namespace {

using namespace engine;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Tests place menus in the running scene, send touches through the dispatcher and read from one
// string which buttons were activated, and in what order. Receivers with a lower priority number
// are served first, and a menu that takes a touch keeps it from those behind it. Most buttons lie
// at (320, 600), so that several compete for the same tap.
class MenuTest : public EngineFixture {
protected:
    // A 100 x 50 button centred at (x, y) that appends `name` to the log when activated.
    MenuItemImage* button(const std::string& name, float x, float y)
    {
        // The callback copies the name, because the argument may be gone by the time of the tap.
        // It also holds the fixture's pointer, which outlives the items.
        MenuItemImage* item =
            MenuItemImage::create("box.png", "box.png", [this, name](Ref*) { activated_ += name; });
        item->setPosition(x, y);
        return item;
    }

    // The game's full-screen catcher: a 32 x 57 picture anchored at its corner, scaled 20.
    MenuItemImage* catcher(const std::string& name)
    {
        MenuItemImage* item = button(name, 0, 0);
        // Replaces the 100 x 50 picture, so the touch area comes from this one: 32 x 20 = 640 wide
        // and 57 x 20 = 1140 high, a little more than the 640 x 1136 screen.
        item->setNormalImage(Sprite::create("b_entire.png"));
        item->setAnchorPoint({0, 0});
        item->setScale(20.0f);
        return item;
    }

    void tapAt(Vec2 at)
    {
        // Both phases are needed: pressing only selects an item, and lifting over it activates it.
        tap(TouchPhase::Began, at);
        tap(TouchPhase::Ended, at);
    }

    // Grows over the whole test unless cleared, so a later check also shows that nothing ran in
    // between: "firstsecond" means one activation each, in that order.
    std::string activated_;
};

TEST_F(MenuTest, LowerPriorityCatcherAboveAMenuSwallowsTheTouch)
{
    Menu* menu = Menu::create(button("door", 320, 600));
    // The lower number is served first, so -131 on the shield beats -129 here, although this menu
    // was added to the scene earlier.
    menu->setTouchPriority(-129);
    Menu* shield = Menu::create(catcher("shield"));
    shield->setTouchPriority(-131);
    scene_->addChild(menu);
    scene_->addChild(shield);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "shield");
    // A hidden shield no longer swallows, so the same tap now reaches the door. The string keeps
    // the first result in front.
    shield->setVisible(false);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "shielddoor");
}

TEST_F(MenuTest, CatcherCoversTheWholeScreen)
{
    Menu* shield = Menu::create(catcher("c"));
    scene_->addChild(shield);
    // Four points at or next to the corners of the 640 x 1136 screen, and its middle. Each has to
    // add one "c".
    for (Vec2 at : {Vec2(0, 0), Vec2(639, 1), Vec2(1, 1135), Vec2(639, 1135), Vec2(320, 568)}) {
        tapAt(at);
    }
    EXPECT_EQ(activated_, "ccccc");
}

TEST_F(MenuTest, EqualPrioritiesAreServedInRegistrationOrder)
{
    Menu* first = Menu::create(button("first", 320, 600));
    Menu* second = Menu::create(button("second", 320, 600));
    scene_->addChild(first);
    scene_->addChild(second);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "first");
    // Changed while the menu is already registered; the new order must hold for the next tap
    // without adding the menu again.
    second->setTouchPriority(-200);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "firstsecond");
}

TEST_F(MenuTest, MenusEnteringTogetherRegisterInCreationOrderWhateverTheirZ)
{
    // A screen built off-scene and then run: the menu created first wins at equal priority,
    // although the later one draws below it.
    Layer* screen = Layer::create();
    Menu* created = Menu::create(button("first", 320, 600));
    Menu* later = Menu::create(button("later", 320, 600));
    // The z values run against the creation order. If receivers registered in drawing order, the
    // menu at z 10 would come first and take the tap.
    screen->addChild(created, 64);
    screen->addChild(later, 10);
    scene_->addChild(screen);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "first");
}

TEST_F(MenuTest, InvisibleAncestorOrDisabledMenuTakesNoTouch)
{
    Node* window = Node::create();
    scene_->addChild(window);
    Menu* menu = Menu::create(button("a", 320, 600));
    window->addChild(menu);
    // Only the parent is hidden and the menu's own flag stays visible, so the whole chain of
    // ancestors has to be looked at.
    window->setVisible(false);
    tapAt({320, 600});
    window->setVisible(true);
    menu->setEnabled(false);
    tapAt({320, 600});
    // Covers both taps: the one under the hidden window and the one on the disabled menu.
    EXPECT_EQ(activated_, "");
    menu->setEnabled(true);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "a");
}

TEST_F(MenuTest, FirstMatchingEnabledVisibleItemWins)
{
    // The hidden and the disabled item come first in the menu and lie under the tap, so they would
    // win if they were not passed over.
    MenuItemImage* hidden = button("hidden", 320, 600);
    hidden->setVisible(false);
    MenuItemImage* disabled = button("disabled", 320, 600);
    disabled->setEnabled(false);
    Menu* menu =
        Menu::create(hidden, disabled, button("first", 320, 600), button("second", 330, 600));
    scene_->addChild(menu);
    // x = 325 lies inside both usable buttons, which span 270 to 370 and 280 to 380. The order in
    // the menu decides, not the nearer centre.
    tapAt({325, 600});
    EXPECT_EQ(activated_, "first");
}

TEST_F(MenuTest, TouchThatMovesOffTheItemActivatesNothing)
{
    MenuItemImage* item = button("a", 320, 600);
    scene_->addChild(Menu::create(item));
    tap(TouchPhase::Began, {320, 600});
    EXPECT_TRUE(item->isSelected());
    EXPECT_TRUE(item->getSelectedImage()->isVisible());
    EXPECT_FALSE(item->getNormalImage()->isVisible());
    // The button reaches from y = 575 to 625, so 700 is clearly off it and the selection goes at
    // once, before the finger lifts.
    tap(TouchPhase::Moved, {320, 700});
    EXPECT_FALSE(item->isSelected());
    tap(TouchPhase::Ended, {320, 600 + 100});
    EXPECT_EQ(activated_, "");
    // Sliding back on before lifting still counts.
    tap(TouchPhase::Began, {320, 600});
    tap(TouchPhase::Moved, {320, 700});
    // The menu goes on following a touch that has left the item, so coming back selects it again.
    tap(TouchPhase::Moved, {321, 601});
    tap(TouchPhase::Ended, {321, 601});
    EXPECT_EQ(activated_, "a");
    EXPECT_FALSE(item->isSelected());
}

struct PressedLookCase {
    const char* name;
    const char* pressedPicture;  // "" for none
    Color3B tint;
    Color3B pressedColour;  // of the quad drawn while pressed
    // Compared only when the item has a pressed picture at all.
    bool pressedPictureShows;
};

TEST_F(MenuTest, APressedButtonWithoutAPictureOfItsOwnForThatDrawsDarker)
{
    // Darkening takes each channel to 80%: 255 becomes 204, and 200, 100, 50 become 160, 80, 40.
    // Giving the normal picture again counts as having none of its own, while a different picture
    // is drawn in the plain tint.
    const PressedLookCase cases[] = {
        {"no pressed picture", "", Color3B::white(), {204, 204, 204}, false},
        {"the same picture again", "box.png", Color3B::white(), {204, 204, 204}, true},
        {"tinted", "", {200, 100, 50}, {160, 80, 40}, false},
        {"a pressed picture of its own", "sheet.png", Color3B::white(), Color3B::white(), true},
    };
    for (const PressedLookCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needs no callback, since only the look is tested, even though the touch ends on the
        // item.
        MenuItemImage* item = MenuItemImage::create("box.png", c.pressedPicture, nullptr);
        item->setPosition(320, 600);
        item->setColor(c.tint);
        Menu* menu = Menu::create(item);
        scene_->addChild(menu);
        // The one quad drawn for the button, by its colour.
        const auto drawnColour = [] {
            // The quads are those of the last drawn step, so a step has to run before a change of
            // state shows in them.
            steps(1);
            const QuadList& quads = Director::sharedInstance().getLastQuads();
            EXPECT_EQ(quads.size(), 1u);
            // A failed EXPECT does not stop the test, so the empty list is handled here rather
            // than indexed.
            const Color4B c = quads.empty() ? Color4B{} : quads[0].topLeft.color;
            return Color3B{c.r, c.g, c.b};
        };
        EXPECT_EQ(drawnColour(), c.tint) << "released";
        tap(TouchPhase::Began, {320, 600});
        EXPECT_EQ(drawnColour(), c.pressedColour) << "pressed";
        if (item->getSelectedImage() != nullptr) {
            EXPECT_EQ(item->getSelectedImage()->isVisible(), c.pressedPictureShows);
        }
        tap(TouchPhase::Moved, {320, 800});
        EXPECT_EQ(drawnColour(), c.tint) << "slid off";
        // Back on the item, so it is pressed again when the new tint is set.
        tap(TouchPhase::Moved, {320, 600});
        // A tint given while pressed is darkened too, and is the whole colour once released.
        item->setColor({100, 100, 100});
        // Pressed colour and tint are equal only in the case with a picture of its own, where
        // nothing is darkened. In the others 100 becomes 80.
        const Color3B darkerStill =
            c.pressedColour == c.tint ? Color3B{100, 100, 100} : Color3B{80, 80, 80};
        EXPECT_EQ(drawnColour(), darkerStill) << "tinted while pressed";
        tap(TouchPhase::Ended, {320, 600});
        EXPECT_EQ(drawnColour(), (Color3B{100, 100, 100})) << "released again";
        menu->removeFromParent();
    }
}

struct HitCase {
    const char* name;
    Vec2 anchor;
    float scaleX;
    float scaleY;
    // Lies just within the edge that the case is about, as the outside point lies just beyond an
    // edge.
    Vec2 inside;
    Vec2 outside;
};

TEST_F(MenuTest, HitBoxFollowsScaleAndAnchor)
{
    // The item sits at (300, 300); its picture is 100 x 50.
    const std::vector<HitCase> cases = {
        {"centred", {0.5f, 0.5f}, 1, 1, {251, 276}, {249, 300}},
        {"corner anchor", {0, 0}, 1, 1, {399, 349}, {299, 300}},
        {"scaled 2", {0.5f, 0.5f}, 2, 2, {201, 251}, {199, 300}},
        {"mirrored", {0, 0}, -1, 1, {201, 301}, {301, 301}},
        {"flattened", {0.5f, 0.5f}, 1, 0.5f, {300, 312}, {300, 314}},
    };
    for (const HitCase& c : cases) {
        // Each case expects exactly one "x", so the result of the case before has to go.
        activated_.clear();
        MenuItemImage* item = button("x", 300, 300);
        item->setAnchorPoint(c.anchor);
        item->setScaleX(c.scaleX);
        item->setScaleY(c.scaleY);
        Menu* menu = Menu::create(item);
        scene_->addChild(menu);
        tapAt(c.inside);
        EXPECT_EQ(activated_, "x") << c.name;
        tapAt(c.outside);
        // Still the single "x" of the inside tap; a second one would mean that the outside point
        // was hit.
        EXPECT_EQ(activated_, "x") << c.name;
        // A button left behind would lie over the same spot in the next case.
        menu->removeFromParent();
    }
}

TEST_F(MenuTest, MenuListensOnlyWhileInTheRunningScene)
{
    Menu* menu = Menu::create(button("a", 320, 600));
    TouchDispatcher& dispatcher = Director::sharedInstance().getTouchDispatcher();
    // Creating a menu does not register it; entering the running scene does, and leaving it takes
    // the registration away again.
    EXPECT_FALSE(dispatcher.isRegistered(static_cast<TargetedTouchDelegate*>(menu)));
    scene_->addChild(menu);
    EXPECT_TRUE(dispatcher.isRegistered(static_cast<TargetedTouchDelegate*>(menu)));
    menu->removeFromParent();
    EXPECT_FALSE(dispatcher.isRegistered(static_cast<TargetedTouchDelegate*>(menu)));
    tapAt({320, 600});
    EXPECT_EQ(activated_, "");
}

// Counts touches rather than calls, so several touches delivered in one set are all included. The
// location is taken only when touches end.
class AllAtOnceLayer : public Layer {
public:
    static AllAtOnceLayer* create() { return createObject<AllAtOnceLayer>(); }
    void touchesBegan(const TouchSet& touches) override
    {
        began += static_cast<int>(touches.size());
    }
    void touchesEnded(const TouchSet& touches) override
    {
        ended += static_cast<int>(touches.size());
        // Relies on the set holding at least one touch.
        last = touches.front()->getLocation();
    }
    int began = 0;
    int ended = 0;
    Vec2 last;
};

TEST_F(MenuTest, StandardReceiversGetOnlyTouchesNoMenuSwallowed)
{
    AllAtOnceLayer* layer = AllAtOnceLayer::create();
    layer->setTouchMode(TouchMode::AllAtOnce);
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    scene_->addChild(Menu::create(button("a", 320, 600)));
    tapAt({320, 600});
    // Outside the button, so no menu takes it and it goes on to the layer. Of the two taps, this
    // is the only one the layer may count.
    tapAt({100, 100});
    EXPECT_EQ(activated_, "a");
    EXPECT_EQ(layer->began, 1);
    EXPECT_EQ(layer->ended, 1);
    EXPECT_EQ(layer->last, Vec2(100, 100));
}

TEST_F(MenuTest, ReceiversAddedOrRemovedDuringATouchChangeTheNextOne)
{
    // Would be served before the opener if it joined the touch in progress. It is added while that
    // touch is ending and must not activate until the next tap.
    Menu* late = Menu::create(button("late", 320, 600));
    late->setTouchPriority(-300);
    // Declared ahead of the callback, which captures it by reference and reads it only when the
    // button is activated, after the assignment below.
    Menu* menu = nullptr;
    MenuItemImage* opener = MenuItemImage::create("box.png", "", [&](Ref*) {
        activated_ += "open";
        scene_->addChild(late);
        menu->removeFromParent();
    });
    opener->setPosition(320, 600);
    menu = Menu::create(opener);
    // The menu removes itself from the scene inside its own callback. This reference keeps it
    // alive until the dispatcher has returned from it.
    RefPtr<Menu> keep(menu);
    scene_->addChild(menu);
    tapAt({320, 600});
    EXPECT_EQ(activated_, "open");
    tapAt({320, 600});
    EXPECT_EQ(activated_, "openlate");
}

struct InputMisuseCase {
    const char* name;
    // Given the dispatcher, the menu on the scene, the standard layer and a menu off the scene.
    std::function<void(TouchDispatcher&, Menu* shown, AllAtOnceLayer*, Menu* spare)> misuse;
    // Part of the message after the "input: " prefix.
    const char* logged;
};

TEST_F(MenuTest, MisuseOfMenusAndTheDispatcherChangesNothingAndLogsOneInputWarning)
{
    // The repeated registrations use other values than the first ones, so accepting them would
    // show below: a menu that no longer swallows lets "below" activate, and a layer registered
    // twice counts each touch twice.
    const std::vector<InputMisuseCase> cases = {
        {"a menu child that is not an item",
         [](TouchDispatcher&, Menu* shown, AllAtOnceLayer*, Menu*) {
             shown->addChild(Sprite::create("box.png"));
         },
         "is not a menu item"},
        {"a null targeted receiver",
         [](TouchDispatcher& d, Menu*, AllAtOnceLayer*, Menu*) {
             d.addTargetedDelegate(nullptr, 0, true);
         },
         "addTargetedDelegate: the receiver is null"},
        {"a null standard receiver",
         [](TouchDispatcher& d, Menu*, AllAtOnceLayer*, Menu*) {
             d.addStandardDelegate(nullptr, 0);
         },
         "addStandardDelegate: the receiver is null"},
        {"a targeted receiver registered again",
         [](TouchDispatcher& d, Menu* shown, AllAtOnceLayer*, Menu*) {
             d.addTargetedDelegate(shown, -300, false);
         },
         "addTargetedDelegate: the receiver is already registered"},
        {"a standard receiver registered again",
         [](TouchDispatcher& d, Menu*, AllAtOnceLayer* layer, Menu*) {
             d.addStandardDelegate(layer, -300);
         },
         "addStandardDelegate: the receiver is already registered"},
        {"the priority of a receiver not registered",
         [](TouchDispatcher& d, Menu*, AllAtOnceLayer*, Menu* spare) {
             d.setPriority(spare, -300);
         },
         "setPriority: the receiver is not registered"},
    };
    TouchDispatcher& dispatcher = Director::sharedInstance().getTouchDispatcher();
    for (const InputMisuseCase& c : cases) {
        SCOPED_TRACE(c.name);
        activated_.clear();
        // Two menus over one spot: the one served first swallows the tap.
        Menu* shown = Menu::create(button("shown", 320, 600));
        // Served before the menu at -128, so "shown" alone is the expected result as long as
        // priority and swallowing are unchanged.
        shown->setTouchPriority(-129);
        Menu* below = Menu::create(button("below", 320, 600));
        below->setTouchPriority(-128);
        AllAtOnceLayer* layer = AllAtOnceLayer::create();
        layer->setTouchEnabled(true);
        scene_->addChild(layer);
        scene_->addChild(shown);
        scene_->addChild(below);
        // Has no parent on purpose, so it is not registered, and the RefPtr is what holds it.
        RefPtr<Menu> spare(Menu::create(button("spare", 320, 600)));

        // Only the misuse is recorded, so lines from setting up or tapping can't disturb the count
        // of one.
        const std::vector<std::string> lines =
            linesLoggedBy([&] { c.misuse(dispatcher, shown, layer, spare.get()); });

        EXPECT_THAT(lines, ElementsAre(AllOf(StartsWith("input: "), HasSubstr(c.logged))));
        // The button alone: the refused sprite must not stay behind as a child.
        EXPECT_EQ(shown->getChildrenCount(), 1u);
        EXPECT_FALSE(dispatcher.isRegistered(static_cast<TargetedTouchDelegate*>(spare.get())));
        // The first tap hits both menus and the second neither, so one activation and one touch
        // for the layer are expected.
        tapAt({320, 600});
        tapAt({100, 100});
        EXPECT_EQ(activated_, "shown");
        EXPECT_EQ(layer->began, 1) << "served once, and only the tap no menu took";
        EXPECT_EQ(layer->ended, 1);
        // Leaves the next case with a scene and dispatcher free of these receivers.
        scene_->removeAllChildren();
    }
}

TEST_F(MenuTest, SurfaceTouchesAreConvertedThroughTheViewport)
{
    Director& director = Director::sharedInstance();
    director.setFrameSize(1280, 2272);  // twice the design size
    AllAtOnceLayer* layer = AllAtOnceLayer::create();
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    TouchDispatcher& dispatcher = director.getTouchDispatcher();
    // Surface y counts from the top and scene y from the bottom. The point is 400 above the bottom
    // edge, and halving both coordinates gives (100, 200).
    dispatcher.touchesBegan({{4, {200, 2272 - 400}}});
    // The same id as above, so it ends that touch. The layer notes the location only at this
    // point.
    dispatcher.touchesEnded({{4, {200, 2272 - 400}}});
    EXPECT_EQ(layer->last, Vec2(100, 200));
}

}  // namespace
}  // namespace enginetest
