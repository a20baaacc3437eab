// How a layout table builds a window: the order its nodes join their parents and register for
// touches, where repeated rows put their nodes, what each kind of row makes and what taps call.
#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/core/Texture2D.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/WindowLayout.h"

namespace {

using namespace windowlayout;

// A window whose buttons write down what they called.
class ProbeWindow : public engine::Node {
public:
    static ProbeWindow* create() { return engine::createObject<ProbeWindow>(); }

    void tapFirst() { calls.push_back("first"); }
    void tapSecond() { calls.push_back("second"); }
    // The static_cast relies on the sender being a node, as the menu items made by the layout are.
    // The tag in the text tells which of several repeated buttons was pressed.
    void tapWithSender(engine::Ref* sender)
    {
        calls.push_back("tag " + std::to_string(static_cast<engine::Node*>(sender)->getTag()));
    }

    WindowLayout layout;
    std::vector<std::string> calls;
};

using W = ProbeWindow;

// Node i of a tapEach row calls entry i. The order is the reverse of the declarations, so a row
// that ignored the index would not give the expected calls.
constexpr void (ProbeWindow::*kTaps[])() = {&W::tapSecond, &W::tapFirst};

// Gives an empty string for a null node, a node that is no sprite or a sprite without a texture,
// so a comparison fails cleanly instead of crashing.
std::string pictureOf(const engine::Node* node)
{
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite != nullptr && sprite->getTexture() != nullptr ? sprite->getTexture()->getName()
                                                                : std::string();
}

class WindowLayoutBuildTest : public gametest::GameFixture {
protected:
    // Builds the rows on a new window at the origin of the running scene.
    ProbeWindow* build(std::span<const Row> rows)
    {
        ProbeWindow* window = ProbeWindow::create();
        // EXPECT and not ASSERT, because googletest's ASSERT macros can only be used in functions
        // that return void. The window is returned even when the build failed.
        EXPECT_TRUE(window->layout.build(*window, rows));
        scene().addChild(window);
        return window;
    }
};

struct OrderCase {
    const char* name;
    std::vector<Row> rows;
    const char* served;  // the call the tap makes
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c)
{
    return out << c.name;
}

// Part numbers that link a row to its parent row and to later lookups. Low and high refer to the
// menus' z, 1 and 5.
enum OrderPart { kLowMenu, kLowCatcher, kHighMenu, kHighCatcher };

// Two full-screen menus at one priority; z does not decide which one is served.
const OrderCase kOrderCases[] = {
    {"the lower z first",
     {menu(kLowMenu, kWindow, -140, 1), blocker(kLowCatcher, kLowMenu, tap<&W::tapFirst>),
      menu(kHighMenu, kWindow, -140, 5), blocker(kHighCatcher, kHighMenu, tap<&W::tapSecond>)},
     "first"},
    {"the higher z first",
     {menu(kHighMenu, kWindow, -140, 5), blocker(kHighCatcher, kHighMenu, tap<&W::tapSecond>),
      menu(kLowMenu, kWindow, -140, 1), blocker(kLowCatcher, kLowMenu, tap<&W::tapFirst>)},
     "second"},
};

class WindowLayoutOrderTest : public WindowLayoutBuildTest,
                              public ::testing::WithParamInterface<OrderCase> {};

TEST_P(WindowLayoutOrderTest, AtOnePriorityTheEarlierRowIsServedFirst)
{
    ProbeWindow* window = build(GetParam().rows);
    // Both blockers cover this point, so only the serving order decides. A single recorded call
    // also shows that the first one swallows the touch.
    tapAt(320.0f, 568.0f);
    EXPECT_EQ(window->calls, std::vector<std::string>{GetParam().served});
    // The z values arrive as the rows give them, so the result above cannot come from menus that
    // ended up at the same z.
    EXPECT_EQ(window->layout.menu(kLowMenu)->getZOrder(), 1);
    EXPECT_EQ(window->layout.menu(kHighMenu)->getZOrder(), 5);
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowLayoutOrderTest, ::testing::ValuesIn(kOrderCases));

// The page is the parent of the menus and covers, and each menu is the parent of its buttons.
enum SpreadPart { kPage, kPageMenu, kPageButton, kCover };

// Two pages, a menu on each, three buttons to each menu in a grid of two to a line; two covers
// on the first page, then three on the second.
// clang-format off
constexpr Row kSpreadRows[] = {
    picture(kPage,       kWindow,            "w_monster%d.png", {0, 0}, 0).times(2),
    menu(kPageMenu,      eachOn(kPage),      -140, 8).times(2),
    button(kPageButton,  eachOn(kPageMenu, 3), "b_empty.png",
           grid({10.0f, 20.0f}, {5.0f, 0.0f}, 2, {0.0f, -7.0f}), tap<&W::tapWithSender>)
        .tagged().times(6),
    picture(kCover,      on(kPage, 0),       "cursor.png", line({1.0f, 2.0f}, {0.0f, 3.0f}), 2)
        .times(2),
    picture(kCover,      eachOn(kPage, 3, 1), "cursor.png", {4, 4}, 2).times(3),
};
// clang-format on

TEST_F(WindowLayoutBuildTest, RepeatedRowsSpreadTheirNodesOverTheirParents)
{
    ProbeWindow* window = build(kSpreadRows);
    const WindowLayout& layout = window->layout;
    // The number put into the picture name starts at 1 while nodes count from 0.
    EXPECT_EQ(pictureOf(layout.sprite(kPage, 0)), "w_monster1.png");
    EXPECT_EQ(pictureOf(layout.sprite(kPage, 1)), "w_monster2.png");

    const engine::Vec2 places[] = {{10, 20}, {15, 20}, {10, 13}, {15, 13}, {10, 6}, {15, 6}};
    ASSERT_EQ(layout.count(kPageButton), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE("button " + std::to_string(i));
        engine::MenuItemSprite* button = layout.button(kPageButton, i);
        // eachOn(kPageMenu, 3) fills a menu with three buttons before going on to the next: nodes
        // 0 to 2 on menu 0, nodes 3 to 5 on menu 1.
        EXPECT_EQ(button->getParent(), layout.menu(kPageMenu, i / 3));
        EXPECT_EQ(button->getPosition(), places[i]);
        EXPECT_EQ(button->getTag(), i);
        // Runs the button's action without a touch; its tag then comes back through the sender.
        button->activate();
    }
    EXPECT_EQ(window->calls,
              (std::vector<std::string>{"tag 0", "tag 1", "tag 2", "tag 3", "tag 4", "tag 5"}));
    EXPECT_EQ(layout.menu(kPageMenu, 1)->getParent(), layout.sprite(kPage, 1));

    // Nodes are numbered on through both rows: 0 and 1 come from the first, 2 to 4 from the
    // second.
    ASSERT_EQ(layout.count(kCover), 5) << "two rows make one part";
    EXPECT_EQ(layout.sprite(kCover, 1)->getPosition(), engine::Vec2(1.0f, 5.0f));
    EXPECT_EQ(layout.sprite(kCover, 1)->getParent(), layout.sprite(kPage, 0));
    // The second cover row starts at page 1 and puts three nodes on each page, so all three of its
    // nodes, the last being node 4, land there.
    EXPECT_EQ(layout.sprite(kCover, 4)->getParent(), layout.sprite(kPage, 1));
}

struct PlaceCase {
    Place place;
    int node;
    engine::Vec2 expected;
};

TEST(WindowLayoutPlaceTest, GridsWrapTheirLinesAndStartOverAfterTheirLines)
{
    const Place grid4 = grid({64.0f, 350.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f});
    // The last argument limits the grid to three lines, so it starts over after 4 * 3 = 12 nodes.
    // Node 11 is the last of the first round, and node 13 lands where node 1 does, at (154, 350).
    const Place pages = grid({64.0f, 350.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f}, 3);
    // The first case is a bare position with no step, which is the same for any node.
    const PlaceCase cases[] = {
        {{7.0f, 8.0f}, 5, {7.0f, 8.0f}}, {line({0.0f, 28.0f}, {0.0f, -50.0f}), 5, {0.0f, -222.0f}},
        {grid4, 3, {334.0f, 350.0f}},    {grid4, 4, {64.0f, 215.0f}},
        {grid4, 13, {154.0f, -55.0f}},   {pages, 11, {334.0f, 80.0f}},
        {pages, 13, {154.0f, 350.0f}},
    };
    for (const PlaceCase& c : cases) {
        EXPECT_EQ(c.place.of(c.node), c.expected) << "node " << c.node;
    }
}

enum TapPart { kMenu, kPlain, kEach, kSilent };

// clang-format off
constexpr Row kTapRows[] = {
    menu(kMenu,     kWindow, -140, 8),
    button(kPlain,  kMenu,   "b_empty.png", {100, 100}, tap<&W::tapFirst>),
    button(kEach,   kMenu,   "b_empty.png", line({200.0f, 100.0f}, {100.0f, 0.0f}), tapEach<kTaps>)
        .times(2),
    button(kSilent, kMenu,   "b_empty.png", {500, 500}),
};
// clang-format on

TEST_F(WindowLayoutBuildTest, TapsCallTheirMethodsAndAButtonWithoutOneOnlyTakesTheTouch)
{
    int behind = 0;
    // The probe stands one priority behind the menu at -140, so it counts just the touches the
    // menu lets through.
    addProbe(-139, behind);
    ProbeWindow* window = build(kTapRows);
    for (const engine::Vec2 at : {engine::Vec2(100, 100), engine::Vec2(200, 100),
                                  engine::Vec2(300, 100), engine::Vec2(500, 500)}) {
        tapAt(at.x, at.y);
    }
    // The two kEach buttons call kTaps[0] and kTaps[1], which are tapSecond and tapFirst. The
    // fourth tap hits the silent button and adds no call.
    EXPECT_EQ(window->calls, (std::vector<std::string>{"first", "second", "first"}));
    EXPECT_EQ(behind, 0) << "the silent button swallowed its tap";
    // No button is here, so the menu lets the touch pass. It also proves that the probe works,
    // without which the 0 above would mean nothing.
    tapAt(600.0f, 1000.0f);
    EXPECT_EQ(behind, 1);
}

enum LookPart {
    kLookMenu,
    kPressed,
    kUnpressed,
    kCut,
    kStretched,
    kCorner,
    kDigits,
    kCatcher,
    kMade,
};

// The maker function for a made row. It leaves position and z alone, so the values checked later
// must come from the row; the tag of 77 shows that this very node was used.
engine::Node* makeNamedNode(engine::Node&)
{
    engine::Node* node = engine::Node::create();
    node->setTag(77);
    return node;
}

// clang-format off
constexpr Row kLookRows[] = {
    menu(kLookMenu,      kWindow,   -140, 8).hidden(),
    button(kPressed,     kLookMenu, "b_empty.png", {0, 0}),
    button(kUnpressed,   kLookMenu, "b_empty.png", {0, 0}).withoutPressedImage(),
    button(kCut,         kLookMenu, "i_floor_1.png", {0, 0}).cutTo({48.0f, 56.0f}),
    blocker(kStretched,  kLookMenu, nullptr).hidden(),
    picture(kCorner,     kWindow,   "cursor.png", {3, 4}, 6)
        .anchoredAt({0.0f, 0.0f}).scaled(2.0f, 3.0f),
    digits(kDigits,      kCorner,   3, {5, 6}, 2).spacing(-2),
    catcher(kCatcher,    kWindow,   -150, 12, tap<&W::tapFirst>),
    made(kMade,          kWindow,   &makeNamedNode, {7, 8}, 9),
};
// clang-format on

TEST_F(WindowLayoutBuildTest, EachKindOfRowMakesItsNodeAsTheRowSays)
{
    ProbeWindow* window = build(kLookRows);
    const WindowLayout& layout = window->layout;

    EXPECT_FALSE(layout.menu(kLookMenu)->isVisible());
    EXPECT_EQ(layout.menu(kLookMenu)->getTouchPriority(), -140);
    // A button uses its normal picture for the pressed state too, unless the row says
    // withoutPressedImage.
    EXPECT_EQ(pictureOf(layout.button(kPressed)->getSelectedImage()), "b_empty.png");
    EXPECT_EQ(layout.button(kUnpressed)->getSelectedImage(), nullptr);
    const auto* cut = dynamic_cast<engine::Sprite*>(layout.button(kCut)->getNormalImage());
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getTextureRect().size, engine::Size(48.0f, 56.0f));
    // The cut shrinks the button itself as well as the picture it shows, so its content size has
    // to follow.
    EXPECT_EQ(layout.button(kCut)->getContentSize(), engine::Size(48.0f, 56.0f));
    EXPECT_FALSE(layout.button(kStretched)->isVisible());
    // The row gives neither a picture nor a scale, so the twentyfold stretch comes from the
    // blocker row itself.
    EXPECT_FLOAT_EQ(layout.button(kStretched)->getScaleX(), 20.0f);
    EXPECT_EQ(layout.button(kStretched)->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    engine::Sprite* corner = layout.sprite(kCorner);
    EXPECT_EQ(corner->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(corner->getPosition(), engine::Vec2(3.0f, 4.0f));
    EXPECT_EQ(corner->getZOrder(), 6);
    EXPECT_FLOAT_EQ(corner->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(corner->getScaleY(), 3.0f);

    CustomInterger* digits = layout.digits(kDigits);
    // The digits row names a picture as its parent, so a parent part need not be a menu.
    EXPECT_EQ(digits->getParent(), corner);
    EXPECT_EQ(digits->getDigitCount(), 3);
    EXPECT_EQ(digits->getDigitSpacing(), -2);
    EXPECT_EQ(shownDigits(*digits), "0");
    // Digit 2 is centred at 2 * 26 + 14 = 66. Had the spacing been stored without laying the
    // digits out again, it would stand at 2 * 28 + 14 = 70.
    EXPECT_EQ(digits->getDigitSprite(2)->getPosition().x, 2.0f * (28.0f - 2.0f) + 14.0f)
        << "laid out with the spacing";

    engine::Menu* catcher = layout.menu(kCatcher);
    // A catcher starts hidden although its row does not ask for it, so its window has to show it
    // before it takes touches.
    EXPECT_FALSE(catcher->isVisible());
    EXPECT_EQ(catcher->getTouchPriority(), -150);
    EXPECT_EQ(catcher->getZOrder(), 12);
    catcher->setVisible(true);
    // A point near the corner of the screen, far from the centre, to show how far the catcher
    // reaches.
    tapAt(620.0f, 1120.0f);
    EXPECT_EQ(window->calls, std::vector<std::string>{"first"}) << "it covers the screen";

    engine::Node* made = layout.node(kMade);
    EXPECT_EQ(made->getTag(), 77);
    EXPECT_EQ(made->getParent(), window);
    // Position and z are taken from the row and applied to the node the maker returned.
    EXPECT_EQ(made->getPosition(), engine::Vec2(7.0f, 8.0f));
    EXPECT_EQ(made->getZOrder(), 9);
}

// A part or node the layout does not have is refused with one warning and answers nothing; a
// row on a parent node that was never made fails the build instead of reaching past its part.
TEST_F(WindowLayoutBuildTest, APartOrNodeOutOfRangeIsLoggedAndAnswersNull)
{
    const Row rows[] = {
        picture(0, kWindow, "cursor.png", {0, 0}, 0),
    };
    ProbeWindow* window = build(rows);
    const WindowLayout& layout = window->layout;
    // Clears what the build logged, so each comparison below sees only the warnings of the lookups
    // before it.
    takeLog();

    struct Case {
        int part;
        int node;
        const char* warning;
    };
    // An index just past the end and a negative one, first for the node and then for the part.
    // When the part itself is missing, the warning names the part and not the node.
    const Case cases[] = {
        {0, 1, "ui: window part 0 has no node 1"},
        {0, -1, "ui: window part 0 has no node -1"},
        {1, 0, "ui: window part 1 is not in the layout"},
        {-1, 0, "ui: window part -1 is not in the layout"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout.node(c.part, c.node), nullptr) << c.warning;
        EXPECT_EQ(layout.sprite(c.part, c.node), nullptr) << c.warning;
        const std::vector<std::string> log = takeLog();
        // The same text twice, once for node and once for sprite: each refused lookup logs exactly
        // one warning.
        EXPECT_EQ(log, (std::vector<std::string>{c.warning, c.warning}));
    }
    EXPECT_NE(layout.sprite(0), nullptr);
    EXPECT_EQ(layout.count(0), 1);
    // Asking for the count of a part that was never built gives 0 and one warning, while the count
    // of part 0 just before logs nothing.
    EXPECT_EQ(layout.count(3), 0);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"ui: window part 3 is not in the layout"});

    // Part 0 has a single node, number 0, so a second row asking for its node 1 has no parent to
    // join.
    const Row beyond[] = {
        picture(0, kWindow, "cursor.png", {0, 0}, 0),
        picture(1, on(0, 1), "cursor.png", {0, 0}, 0),
    };
    // Built directly and not through the fixture's build, which expects success and would add the
    // broken window to the scene.
    ProbeWindow* broken = ProbeWindow::create();
    EXPECT_FALSE(broken->layout.build(*broken, beyond));
    EXPECT_EQ(takeLog(), std::vector<std::string>{"ui: window part 0 has no node 1"});
}

// The first row is valid and the second, a child of part 0, names a picture that does not exist.
// One bad row is enough to make the whole build return false.
TEST_F(WindowLayoutBuildTest, AMissingPictureFailsTheBuild)
{
    const Row rows[] = {
        picture(0, kWindow, "cursor.png", {0, 0}, 0),
        picture(1, 0, "no_such_picture.png", {0, 0}, 0),
    };
    ProbeWindow* window = ProbeWindow::create();
    EXPECT_FALSE(window->layout.build(*window, rows));
}

}  // namespace
