// The windows of the main screen as they are built: hidden, their parts where they belong, their
// blockers swallowing taps at their priority; and the breakfast, merchant and reward windows'
// own buttons, tapped at design points.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItem.h"
#include "game/battle/RewardWindow.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/HawkerWindow.h"
#include "game/save/Setting.h"
#include "game/story/Fingertip.h"
#include "game/story/StageSelectWindow.h"
#include "game/story/TutorialWindow.h"
#include "game/ui/CustomInterger.h"

namespace {

// Holds the windows to literal design coordinates and taps them at such points. Layout cases pick
// one element by a table row out of a freshly built set of windows and compare its place, z,
// visibility, priority and scale. Blocker and tap cases work through counting probes: a probe
// whose count moves shows that a window let the tap through. Lower priority numbers are served
// first, so a button at -132 comes before a blocker at -130, and a probe at -129 sees only what
// that blocker leaves. Windows start hidden, so a tap case has to open or show its window first.
constexpr int kWindowZ = 44;
const engine::Vec2 kTutorialPlace(320.0f, 488.0f);
const engine::Vec2 kCentrePlace(320.0f, 560.0f);
const engine::Vec2 kStageSelectPlace(320.0f, 660.0f);
const engine::Vec2 kRewardPlace(320.0f, 472.0f);
// A point no button of any window covers.
const engine::Vec2 kFarCorner(10.0f, 10.0f);

// Where the node's anchor point lies on the design screen.
engine::Vec2 designPlace(const engine::Node* node)
{
    // A position is given in the parent's space, so the parent converts it; converting through the
    // node itself would add its own offset a second time. The node must already hang under a
    // parent.
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

// A menu item is drawn and touched through its menu: its z and priority are the menu's.
int drawingZ(const engine::Node* node)
{
    // The cast yields null for a node that is no menu item, and such a node is then judged by its
    // own z.
    const auto* item = dynamic_cast<const engine::MenuItem*>(node);
    return item != nullptr ? node->getParent()->getZOrder() : node->getZOrder();
}

// Asks only the direct parent. A node outside a menu yields 0, which is also the default in
// ElementCase, so the row of a plain picture can leave its priority out.
int touchPriority(const engine::Node* node)
{
    const auto* menu = dynamic_cast<const engine::Menu*>(node->getParent());
    return menu != nullptr ? menu->getTouchPriority() : 0;
}

// Adds a window to the scene and hands it back with its own type, so callers can create, place and
// keep it in one expression. A failed creation is reported here and passed on as null; callers
// stop on it with their own ASSERT_NE.
template <class W>
W* place(engine::Scene& scene, W* window, engine::Vec2 position)
{
    // ASSERT_NE would not compile here, since it returns without a value; hence the expectation
    // followed by a plain null check.
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
        window->setPosition(position);
        scene.addChild(window, kWindowZ);
    }
    return window;
}

// The windows of this area, each where the main screen puts it.
struct Windows {
    // These pointers stay null until build() has run, and they own nothing: there is no destructor
    // that deletes the windows.
    TutorialWindow* tutorial = nullptr;
    Fingertip* hand = nullptr;
    BreakfastMenu* breakfast = nullptr;
    HawkerWindow* hawker = nullptr;
    StageSelectWindow* stageSelect = nullptr;
    RewardWindow* reward = nullptr;

    void build(engine::Scene& scene)
    {
        tutorial = place(scene, TutorialWindow::create(), kTutorialPlace);
        // The hand shares the tutorial window's place, so the rows of both expect (320, 488).
        hand = place(scene, Fingertip::create(), kTutorialPlace);
        breakfast = place(scene, BreakfastMenu::create(*Setting::sharedInstance()), kCentrePlace);
        hawker = place(scene, HawkerWindow::create(*Setting::sharedInstance()), kCentrePlace);
        stageSelect =
            place(scene, StageSelectWindow::create(*Setting::sharedInstance()), kStageSelectPlace);
        reward = place(scene, RewardWindow::create(), kRewardPlace);
    }

    // Lists the windows under their common base, so one loop can check them. A window that could
    // not be created appears as null, so check each entry before using it.
    std::vector<engine::Node*> all() const
    {
        return {tutorial, hand, breakfast, hawker, stageSelect, reward};
    }
};

// One row of the layout table. The last three fields have defaults, so a row lists them only for
// an element in a menu or one that is scaled.
struct ElementCase {
    const char* name;
    // A lookup rather than a pointer, because the table is filled before any window exists; the
    // test calls it on the windows it has just built.
    std::function<engine::Node*(const Windows&)> element;
    engine::Vec2 place;  // of the anchor point, design space
    int z;
    bool shown;        // the element's own flag right after creation
    int priority = 0;  // touch priority of a button's menu
    // Not only stretched blockers use this: the breakfast gauge shows its value as a horizontal
    // scale, and a new game's value of 1 out of 9 gives 1/9.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// GoogleTest prints a parameter through this operator, so a failure names the element instead of
// dumping the row's bytes.
std::ostream& operator<<(std::ostream& out, const ElementCase& c)
{
    return out << c.name;
}

// The breakfast background's lower-left corner lies at (120, 370), the reward picture's at
// (160, 387), a stage select page's at (120, 420). A new game has living grade 0 (every dish
// locked) and released stage 1.
// clang-format off
const ElementCase kElements[] = {
    {"tutorial picture", [](const Windows& w) { return w.tutorial->getPicture(); },
     {320, 488}, 0, true},
    {"tutorial tap layer", [](const Windows& w) { return w.tutorial->getTapLayer(); },
     {320, 488}, 8, true, -130, 20, 20},
    {"pointing hand", [](const Windows& w) { return w.hand->getHand(); },
     {320, 488}, 0, true},
    {"breakfast background", [](const Windows& w) { return w.breakfast->getBackground(); },
     {320, 560}, 0, true},
    {"breakfast gauge", [](const Windows& w) { return w.breakfast->getValueGauge(); },
     {78, 446}, 1, true, 0, 1.0f / 9.0f},
    {"chosen mark 1", [](const Windows& w) { return w.breakfast->getChosenMark(1); },
     {184, 460}, 2, false},
    {"chosen mark 4", [](const Windows& w) { return w.breakfast->getChosenMark(4); },
     {456, 460}, 2, false},
    {"dish frame 2", [](const Windows& w) { return w.breakfast->getDishFrame(2); },
     {274, 460}, 1, true},
    {"dish name 3", [](const Windows& w) { return w.breakfast->getDishName(3); },
     {365, 536}, 1, true},
    {"lock mark 4", [](const Windows& w) { return w.breakfast->getLockMark(4); },
     {455, 536}, 2, true},
    {"dish button 1", [](const Windows& w) { return w.breakfast->getDishButton(1); },
     {184, 510}, 8, false, -132, 1.4f, 2.8f},
    {"dish button 3", [](const Windows& w) { return w.breakfast->getDishButton(3); },
     {364, 510}, 8, false, -132, 1.4f, 2.8f},
    {"breakfast close", [](const Windows& w) { return w.breakfast->getCloseButton(); },
     {482, 710}, 8, true, -132},
    {"breakfast serve", [](const Windows& w) { return w.breakfast->getServeButton(); },
     {320, 322}, 8, true, -131},
    {"breakfast blocker", [](const Windows& w) { return w.breakfast->getBlocker(); },
     {320, 560}, 8, true, -130, 20, 20},
    {"breakfast value digits", [](const Windows& w) { return w.breakfast->getValueDigits(); },
     {160, 408}, 2, true},
    {"breakfast guest digits", [](const Windows& w) { return w.breakfast->getGuestDigits(); },
     {312, 408}, 2, true},
    {"breakfast total digits", [](const Windows& w) { return w.breakfast->getTotalDigits(); },
     {372, 398}, 2, true},
    {"merchant offer", [](const Windows& w) { return w.hawker->getOfferPicture(); },
     {320, 560}, 0, true},
    {"merchant buy", [](const Windows& w) { return w.hawker->getBuyButton(); },
     {320, 410}, 8, true, -131},
    {"merchant close", [](const Windows& w) { return w.hawker->getCloseButton(); },
     {480, 616}, 8, true, -131},
    {"merchant shortage", [](const Windows& w) { return w.hawker->getShortageNote(); },
     {320, 300}, 8, false, -132},
    {"merchant blocker", [](const Windows& w) { return w.hawker->getBlocker(); },
     {320, 560}, 8, true, -130, 20, 20},
    {"merchant close anywhere", [](const Windows& w) { return w.hawker->getCloseAnywhere(); },
     {320, 560}, 8, false, -130, 20, 20},
    {"reward picture", [](const Windows& w) { return w.reward->getPicture(); },
     {320, 472}, 0, true},
    {"reward experience", [](const Windows& w) { return w.reward->getExperienceDigits(); },
     {278, 467}, 1, true},
    {"reward gold", [](const Windows& w) { return w.reward->getGoldDigits(); },
     {242, 429}, 1, true},
    {"reward close layer", [](const Windows& w) { return w.reward->getCloseLayer(); },
     {320, 472}, 8, true, -130, 20, 20},
    {"chapter page 1", [](const Windows& w) { return w.stageSelect->getPage(1); },
     {320, 660}, 0, true},
    {"chapter page 3", [](const Windows& w) { return w.stageSelect->getPage(3); },
     {320, 660}, 0, false},
    {"chapter 1 row", [](const Windows& w) { return w.stageSelect->getRowButton(0); },
     {320, 816}, 8, true, -132, 5.6f, 0.6f},
    {"chapter 10 row", [](const Windows& w) { return w.stageSelect->getRowButton(9); },
     {320, 456}, 8, true, -132, 5.6f, 0.6f},
    {"chapter 11 row", [](const Windows& w) { return w.stageSelect->getRowButton(10); },
     {320, 816}, 8, true, -132, 5.6f, 0.6f},
    {"chapter 1 sheet", [](const Windows& w) { return w.stageSelect->getLockSheet(0); },
     {360, 815}, 2, false},
    {"chapter 10 sheet", [](const Windows& w) { return w.stageSelect->getLockSheet(9); },
     {360, 455}, 2, true},
    {"chapter 11 sheet", [](const Windows& w) { return w.stageSelect->getLockSheet(10); },
     {360, 816}, 2, true},
    {"chapter 30 sheet", [](const Windows& w) { return w.stageSelect->getLockSheet(29); },
     {360, 456}, 2, true},
    {"cursor of page 1", [](const Windows& w) { return w.stageSelect->getCursor(1); },
     {130, 816}, 4, true},
    {"page 1 to page 2", [](const Windows& w) { return w.stageSelect->getPageButton(1, 0); },
     {370, 864}, 8, true, -132},
    {"page 2 to page 3", [](const Windows& w) { return w.stageSelect->getPageButton(2, 1); },
     {425, 864}, 8, true, -132},
    {"page 3 close", [](const Windows& w) { return w.stageSelect->getPageButton(3, 2); },
     {480, 864}, 8, true, -132},
    {"chapter go", [](const Windows& w) { return w.stageSelect->getGoButton(); },
     {320, 370}, 8, true, -132},
    {"chapter blocker", [](const Windows& w) { return w.stageSelect->getBlocker(); },
     {320, 660}, 0, true, -131, 20, 20},
};
// clang-format on

class WindowLayoutTest : public gametest::GameFixture,
                         public ::testing::WithParamInterface<ElementCase> {};

// Builds all the windows for each row, although the row looks at one element, so the hidden start
// is checked again every time.
TEST_P(WindowLayoutTest, ElementSitsWhereTheMainScreenWantsIt)
{
    Windows windows;
    windows.build(scene());
    for (engine::Node* window : windows.all()) {
        // Has to stop the test: the row's lookup below dereferences its window without a check.
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible()) << "every window starts hidden";
    }
    const ElementCase& c = GetParam();
    engine::Node* element = c.element(windows);
    ASSERT_NE(element, nullptr);
    const engine::Vec2 at = designPlace(element);
    // The place went through a float transform, so it gets a small tolerance; z and priority are
    // integers and must match exactly.
    EXPECT_NEAR(at.x, c.place.x, 0.01f);
    EXPECT_NEAR(at.y, c.place.y, 0.01f);
    EXPECT_EQ(drawingZ(element), c.z);
    // A shown element still answers true here although its window is hidden: the flag is the
    // element's own and does not take in its parents.
    EXPECT_EQ(element->isVisible(), c.shown);
    EXPECT_EQ(touchPriority(element), c.priority);
    EXPECT_FLOAT_EQ(element->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(element->getScaleY(), c.scaleY);
}

// Makes a separate test of each row, so one misplaced element does not keep the others from being
// checked.
INSTANTIATE_TEST_SUITE_P(MainScreen, WindowLayoutTest, ::testing::ValuesIn(kElements));

class WindowAnchorTest : public gametest::GameFixture {};

// The layout table compares where anchor points lie, not which point of the picture they are, so
// these two are pinned here. The gauge hangs from the middle of its left edge and therefore grows
// to the right as its x scale rises; the hand hangs from the middle of its bottom edge.
TEST_F(WindowAnchorTest, GaugeAndHandHangFromTheirStatedAnchors)
{
    Windows windows;
    windows.build(scene());
    EXPECT_EQ(windows.breakfast->getValueGauge()->getAnchorPoint(), engine::Vec2(0.0f, 0.5f));
    EXPECT_EQ(windows.hand->getHand()->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_FALSE(windows.hand->isVisible());
}

// A window to build and the priority its blocker must have. Building is left to the test because
// the probes have to be registered before the window.
struct BlockerCase {
    const char* name;
    std::function<engine::Node*(engine::Scene&)> build;
    int priority;
};

std::ostream& operator<<(std::ostream& out, const BlockerCase& c)
{
    return out << c.name;
}

// The shared Setting is fetched inside the lambdas, so it is first touched when a test runs and
// not while this table is initialised.
const BlockerCase kBlockers[] = {
    {"breakfast",
     [](engine::Scene& s) {
         return place(s, BreakfastMenu::create(*Setting::sharedInstance()), kCentrePlace);
     },
     -130},
    {"merchant",
     [](engine::Scene& s) {
         return place(s, HawkerWindow::create(*Setting::sharedInstance()), kCentrePlace);
     },
     -130},
    {"stage select",
     [](engine::Scene& s) {
         return place(s, StageSelectWindow::create(*Setting::sharedInstance()), kStageSelectPlace);
     },
     -131},
    {"reward", [](engine::Scene& s) { return place(s, RewardWindow::create(), kRewardPlace); },
     -130},
};

class WindowBlockerTest : public gametest::GameFixture,
                          public ::testing::WithParamInterface<BlockerCase> {};

// A receiver of the blocker's own priority registered earlier is served first; one a step
// behind it gets nothing while the window shows: so the blocker sits exactly at its priority.
TEST_P(WindowBlockerTest, SwallowsEveryTapAtItsPriorityWhileShown)
{
    int same = 0;
    int behind = 0;
    // Must come before the window is built, as the order of registration decides between equal
    // priorities. The menu is kept so that the probe can be taken out of the way later.
    engine::Menu* sameProbe = addProbe(GetParam().priority, same);
    // One step behind means one higher: for a blocker at -130 this probe waits at -129.
    addProbe(GetParam().priority + 1, behind);
    engine::Node* window = GetParam().build(scene());
    ASSERT_NE(window, nullptr);
    window->setVisible(true);

    // The probe of equal priority takes this tap. Had the blocker a smaller number, it would have
    // been served first and the count would stay 0.
    tapAt(kFarCorner.x, kFarCorner.y);
    EXPECT_EQ(same, 1);
    EXPECT_EQ(behind, 0);

    // With the first probe hidden, only the blocker stands before the one behind. The two taps lie
    // near opposite corners of the screen, so a blocker that is too small or off centre lets one
    // through.
    sameProbe->setVisible(false);
    tapAt(kFarCorner.x, kFarCorner.y);
    tapAt(620.0f, 1120.0f);
    EXPECT_EQ(behind, 0) << "the blocker covers the whole screen";
    EXPECT_TRUE(window->isVisible());

    window->setVisible(false);
    tapAt(kFarCorner.x, kFarCorner.y);
    // Exactly 1 also confirms that none of the three earlier taps got this far.
    EXPECT_EQ(behind, 1) << "a hidden window takes no taps";
}

INSTANTIATE_TEST_SUITE_P(MainScreen, WindowBlockerTest, ::testing::ValuesIn(kBlockers));

// Base of the tap cases. It keeps one probe just behind the -130 blockers, so behind_ counts the
// taps a window did not take; it stays 0 while an open window covers the screen.
class WindowTapTest : public gametest::GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        addProbe(-129, behind_);
    }

    // Three adventurers on the roster.
    void seatGuests()
    {
        // The breakfast menu counts these three as its guests, so its total is three times the
        // value: 3 * 9 = 27 with all dishes chosen.
        setting().savePartyMember(0, 0, 1);
        setting().savePartyMember(0, 1, 2);
        setting().savePartyMember(1, 0, 3);
    }

    void tap(engine::Vec2 point) { tapAt(point.x, point.y); }

    int behind_ = 0;
};

// A living grade and the breakfast value that opening the menu must show for it.
struct GradeCase {
    int grade;
    int value;  // with every cookable dish chosen
};

std::ostream& operator<<(std::ostream& out, const GradeCase& c)
{
    return out << "living grade " << c.grade;
}

class BreakfastGradeTest : public WindowTapTest, public ::testing::WithParamInterface<GradeCase> {};

// A dish can be cooked when its number is not above the living grade. At grade 2, dishes 1 and 2
// open chosen with button and mark showing, while 3 and 4 show lock and name instead.
TEST_P(BreakfastGradeTest, OpeningChoosesEveryCookableDish)
{
    seatGuests();
    // Saved before the menu is created and opened, so that both steps find the grade in place.
    setting().saveLivingInteriorGrade(GetParam().grade);
    BreakfastMenu* menu = place(scene(), BreakfastMenu::create(setting()), kCentrePlace);
    ASSERT_NE(menu, nullptr);
    menu->openMenu();

    EXPECT_TRUE(menu->isVisible());
    for (int dish = 1; dish <= BreakfastMenu::kDishCount; ++dish) {
        const bool cookable = dish <= GetParam().grade;
        // Adds the dish number to a failure message, which would otherwise not tell the loop's
        // rounds apart.
        SCOPED_TRACE(dish);
        EXPECT_EQ(menu->isChosen(dish), cookable);
        EXPECT_EQ(menu->getDishButton(dish)->isVisible(), cookable);
        EXPECT_EQ(menu->getLockMark(dish)->isVisible(), !cookable);
        EXPECT_EQ(menu->getChosenMark(dish)->isVisible(), cookable);
        EXPECT_EQ(menu->getDishName(dish)->isVisible(), !cookable);
        EXPECT_TRUE(menu->getDishFrame(dish)->isVisible());
    }
    EXPECT_EQ(menu->getValue(), GetParam().value);
    EXPECT_EQ(shownDigits(*menu->getValueDigits()), std::to_string(GetParam().value));
    EXPECT_EQ(shownDigits(*menu->getGuestDigits()), "3");
    EXPECT_EQ(shownDigits(*menu->getTotalDigits()), std::to_string(3 * GetParam().value));
    // 9 is the value with all four dishes, so the gauge is full at grade 4 and two thirds full at
    // grade 3, where the value is 6.
    EXPECT_FLOAT_EQ(menu->getValueGauge()->getScaleX(), GetParam().value / 9.0f);
}

// The value starts at 1 with no dish, and dishes 1 to 4 add 1, 2, 2 and 3: 1 + 1 + 2 + 2 + 3 = 9.
// A change to one dish's worth shifts the rows of all grades from that dish on.
INSTANTIATE_TEST_SUITE_P(Grades, BreakfastGradeTest,
                         ::testing::Values(GradeCase{0, 1}, GradeCase{1, 2}, GradeCase{2, 4},
                                           GradeCase{3, 6}, GradeCase{4, 9}));

// Centres of the dish buttons, in step with the layout table. The index runs from 0, so dish 4 is
// at [3].
const engine::Vec2 kDishButtonPoints[] = {{184, 510}, {274, 510}, {364, 510}, {456, 510}};

TEST_F(WindowTapTest, BreakfastDishTapsToggleAndRefreshTheBill)
{
    seatGuests();
    setting().saveLivingInteriorGrade(4);
    BreakfastMenu* menu = place(scene(), BreakfastMenu::create(setting()), kCentrePlace);
    ASSERT_NE(menu, nullptr);
    menu->openMenu();
    // Drops what opening the menu recorded, so the audio check below sees the tap's sound alone.
    forgetRecords();

    // Takes dish 4 out: 9 - 3 = 6, and 6 for each of three guests makes 18. The dish's name comes
    // back where its chosen mark goes.
    tap(kDishButtonPoints[3]);
    EXPECT_FALSE(menu->isChosen(4));
    EXPECT_EQ(menu->getValue(), 6);
    EXPECT_FALSE(menu->getChosenMark(4)->isVisible());
    EXPECT_TRUE(menu->getDishName(4)->isVisible());
    EXPECT_EQ(shownDigits(*menu->getTotalDigits()), "18");
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_1.wav"});

    // Dish 1 goes out and dish 4 comes back: 6 - 1 + 3 = 8.
    tap(kDishButtonPoints[0]);
    tap(kDishButtonPoints[3]);
    EXPECT_FALSE(menu->isChosen(1));
    EXPECT_TRUE(menu->isChosen(4));
    EXPECT_EQ(menu->getValue(), 8);
    EXPECT_FLOAT_EQ(menu->getValueGauge()->getScaleX(), 8.0f / 9.0f);
    EXPECT_EQ(behind_, 0);

    // Opened again without being closed, with dish 1 still out; opening has to choose it anew.
    menu->openMenu();
    EXPECT_TRUE(menu->isChosen(1)) << "choices are not kept between openings";
    EXPECT_EQ(menu->getValue(), 9);
}

TEST_F(WindowTapTest, BreakfastLockedDishIgnoresTapsAndCloseHides)
{
    setting().saveLivingInteriorGrade(1);
    BreakfastMenu* menu = place(scene(), BreakfastMenu::create(setting()), kCentrePlace);
    ASSERT_NE(menu, nullptr);
    menu->openMenu();
    forgetRecords();

    // At grade 1 the button of dish 2 is hidden, so the tap falls to the blocker: no sound, no
    // change, and nothing for the probe behind.
    tap(kDishButtonPoints[1]);
    EXPECT_FALSE(menu->isChosen(2));
    EXPECT_EQ(menu->getValue(), 2);
    EXPECT_TRUE(takeAudio().empty());
    EXPECT_EQ(behind_, 0);

    tap({482, 710});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    // The window is gone and its blocker with it, so the same kind of tap now reaches the probe.
    tap(kFarCorner);
    EXPECT_EQ(behind_, 1);
}

TEST_F(WindowTapTest, MerchantOpensWithTheOfferAndCloses)
{
    HawkerWindow* window = place(scene(), HawkerWindow::create(setting()), kCentrePlace);
    ASSERT_NE(window, nullptr);
    // Both layers are shown beforehand so that the checks below prove openWindow() hides them, and
    // not merely that they start hidden.
    window->getShortageNote()->setVisible(true);
    window->getCloseAnywhere()->setVisible(true);

    window->openWindow(11);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->getItem(), 11);
    // Items count from 0 and their pictures from 1, so item 11 shows picture 12.
    EXPECT_EQ(window->getOfferPicture()->getTexture()->getName(), "w_buy_12.png");
    EXPECT_FALSE(window->getShortageNote()->isVisible());
    EXPECT_FALSE(window->getCloseAnywhere()->isVisible());
    // Taking the audio also empties the record, which is why the check after closing expects a
    // single sound.
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});
    EXPECT_EQ(linesStartingWith(takeLog(), "itemIndex"), std::vector<std::string>{"itemIndex 11"});

    tap(kFarCorner);
    EXPECT_TRUE(window->isVisible()) << "the blocker only swallows";
    tap({480, 616});
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});
    EXPECT_EQ(behind_, 0);
}

// Covers the two ways out of a shortage one at a time: first the layer over the whole screen, then
// the note itself.
TEST_F(WindowTapTest, MerchantShortageLayersCloseOnTheNextTapAnywhere)
{
    HawkerWindow* window = place(scene(), HawkerWindow::create(setting()), kCentrePlace);
    ASSERT_NE(window, nullptr);
    window->openWindow(0);
    // As a refused purchase leaves it.
    window->getShortageNote()->setVisible(true);
    window->getCloseAnywhere()->setVisible(true);
    forgetRecords();

    // The blocker covers this point at the same priority, -130, so the window closes only if the
    // close-anywhere layer is served before it.
    tap(kFarCorner);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect tap_2.wav"});

    // Opening hides the close-anywhere layer again, so the tap on the note that follows can be
    // answered by the note alone.
    window->openWindow(0);
    window->getShortageNote()->setVisible(true);
    tap({320, 300});
    EXPECT_FALSE(window->isVisible()) << "the shortage note closes too";
    EXPECT_EQ(behind_, 0);
}

TEST_F(WindowTapTest, RewardShowsBothNumbers)
{
    RewardWindow* window = place(scene(), RewardWindow::create(), kRewardPlace);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getExperienceDigits()->getDigitSpacing(), -2);

    // Two different numbers, so digits wired to the wrong field would show.
    window->openWindow(132, 660);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(shownDigits(*window->getExperienceDigits()), "132");
    EXPECT_EQ(shownDigits(*window->getGoldDigits()), "660");
    EXPECT_EQ(takeAudio(), std::vector<std::string>{"playEffect window.wav"});

    // The close layer at -130 covers the corner too and takes the tap before the probe at -129.
    tap(kFarCorner);
    EXPECT_EQ(behind_, 0);
}

}  // namespace
