// The main screen, built once when the main layer is created: every window, message, catcher,
// counter and menu of the game, the inn picture on the stage with its doors, defences and
// figures, the eight guest rooms and the title picture. Phases only show, hide, move and
// re-texture what is made here.
#include "game/screen/MainScreen.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <span>
#include <string>

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/battle/RewardWindow.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/Owner.h"
#include "game/inn/Room.h"
#include "game/inn/RoomGeometry.h"
#include "game/inn/Son.h"
#include "game/inn/Wife.h"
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
#include "game/ui/ScreenParts.h"
#include "game/ui/Stage.h"
#include "game/ui/TouchPriority.h"
#include "game/ui/WaveWindow.h"

namespace {

using screenparts::fullScreenItem;
using screenparts::kFullScreenScale;
using screenparts::numberedPicture;
using screenparts::pictureButton;
using screenparts::place;
using screenparts::placeCatcher;
using screenparts::placeCornerSprite;
using screenparts::placeMenu;
using screenparts::placeSprite;

// Local short names for the shared touch bands. Menus in one band take a tap in the order they
// registered, so both the band and the order of creation decide who is served.
constexpr int kMainMenuPriority = touchpriority::kMainMenu;
constexpr int kTopCatcherPriority = touchpriority::kTopCatcher;
constexpr int kBattleCatcherPriority = touchpriority::kBattleCatcher;
// The stage's own buttons at the main menus' priority (open button, board, living furniture)
// register before the main layer's menus when the screen enters, so the catchers that make the
// upgrade dialog modal sit at the yes/no menu's priority; the yes/no menu, made first, still
// comes before them.
constexpr int kDialogPriority = touchpriority::kDialog;

// z-orders on the main layer.
constexpr int kStageZ = 0;
// Draw order on the layer runs from the stage at 0 through the counters at 4, the catchers, rooms
// and dialog at 10 and 11, to the title at 64. These values compare only with siblings on the
// layer, not with the stage's own z-orders below.
constexpr int kCounterZ = 4;
constexpr int kCatcherZ = 10;
constexpr int kRoomZ = 10;
constexpr int kPauseMenuZ = 10;
constexpr int kShortageZ = 10;
// The curtain at 31 darkens the stage, the counters, the rooms and the upgrade dialog, while the
// battle-end menu at 36, the windows at 44 and the title at 64 stay visible above it.
constexpr int kCurtainZ = 31;
constexpr int kBattleEndMenuZ = 36;
constexpr int kWindowZ = 44;
constexpr int kTitleZ = 64;
// z-orders within the title picture.
constexpr int kStoryPanelZ = 2;
constexpr int kTitleMenuZ = 10;
constexpr int kHighlightZ = 10;
// z-orders within the stage.
constexpr int kArrivingPartyZ = 0;
constexpr int kNightSkyZ = 2;
constexpr int kMarkerZ = 2;
constexpr int kTrapZ = 3;
constexpr int kFighterPoolZ = 4;
constexpr int kGuestFighterZ = 5;
constexpr int kToriiZ = 7;
constexpr int kInnMenuZ = 8;
constexpr int kInnFigureZ = 10;
constexpr int kInnButtonZ = 10;
constexpr int kToolGaugeZ = 10;
constexpr int kDoorPlateZ = 10;
// The frame lies one step below its bar, so the bar is drawn inside the frame rather than hidden
// by it.
constexpr int kDoorGaugeFrameZ = 9;
constexpr int kDoorGaugeZ = 10;
constexpr int kBulletZ = 11;
constexpr int kSummonZ = 11;
constexpr int kBoardZ = 12;
constexpr int kChipZ = 12;
constexpr int kBattleCatcherZ = 12;
constexpr int kVisitorZ = 12;
// Above the doors, figures and boards, which reach at most 12, and below the signs at 44, so the
// guest list and board buttons stay visible when a shade is up.
constexpr int kShadeZ = 31;
constexpr int kSignZ = 44;
// Within a door item and within a room or the guest board.
constexpr int kDoorColorZ = 12;
constexpr int kRoomDoorZ = 8;
constexpr int kRefuseMenuZ = 10;

constexpr engine::Vec2 kOrigin(0.0f, 0.0f);
// The stage is moved up by 88, so positions under "Stage space" are not interchangeable with those
// on the layer. Check which parent a constant is used with before reusing it.
constexpr engine::Vec2 kStagePosition(0.0f, 88.0f);
constexpr engine::Vec2 kTutorialPosition(320.0f, 488.0f);
constexpr engine::Vec2 kCentreWindowPosition(320.0f, 560.0f);
constexpr engine::Vec2 kStageSelectPosition(320.0f, 660.0f);
constexpr engine::Vec2 kRewardPosition(320.0f, 472.0f);
constexpr engine::Vec2 kStoryMessagePosition(320.0f, 408.0f);
constexpr engine::Vec2 kBannerPosition(320.0f, 608.0f);
constexpr engine::Vec2 kUpgradePosition(320.0f, 600.0f);
constexpr engine::Vec2 kGoldWindowPosition(440.0f, 888.0f);
constexpr engine::Vec2 kDayWindowPosition(20.0f, 888.0f);
constexpr engine::Vec2 kWaveWindowPosition(120.0f, 888.0f);
constexpr engine::Vec2 kPauseButtonPosition(57.0f, 915.0f);

// Title picture space equals design space: the picture covers the screen from the origin.
constexpr engine::Vec2 kStoryPanelPosition(320.0f, 360.0f);
constexpr engine::Vec2 kContinuePosition(540.0f, 510.0f);
constexpr engine::Vec2 kStartPosition(320.0f, 320.0f);
constexpr float kLevelButtonY = 440.0f;
// Three columns 200 apart and centred on x = 320. The highlights read their places from the
// finished buttons, so a change here moves both.
constexpr float kLevelButtonX[MainScreen::kLevelCount] = {120.0f, 320.0f, 520.0f};

// Stage space.
constexpr engine::Vec2 kOwnerPosition(520.0f, 760.0f);
constexpr engine::Vec2 kFamilyPosition(320.0f, 40.0f);
constexpr engine::Vec2 kVoicePosition(320.0f, 360.0f);
constexpr engine::Vec2 kGuestListPosition(440.0f, 760.0f);
constexpr float kGuestListScale = 1.25f;
constexpr engine::Vec2 kBoardButtonPosition(320.0f, 700.0f);
constexpr engine::Vec2 kHouseShadePosition(0.0f, 55.0f);
constexpr engine::Vec2 kLivingShadePosition(0.0f, -1140.0f);
constexpr float kLivingShadeScale = 10.0f;
constexpr engine::Vec2 kNightSkyPosition(0.0f, 800.0f);
// Over the outer door.
constexpr engine::Vec2 kDoorSignPosition(320.0f, 828.0f);
constexpr engine::Vec2 kDoorColorPosition(40.0f, 70.0f);
constexpr engine::Vec2 kRoomDoorPosition(320.0f, 848.0f);
constexpr engine::Vec2 kBoardPosition(320.0f, 720.0f);
// Relative to the guest board, where the reception shows it while a party waits.
constexpr engine::Vec2 kRefusePosition(0.0f, 108.0f);
constexpr float kTrapPositionX = 320.0f;
// Marker p stands at y = 120 + 80 * p: position 0 at 120, position 1 at 200, position 3 at 360.
constexpr float kTrapPositionLowestY = 120.0f;
constexpr float kTrapPositionStep = 80.0f;
// Anchored at the middle of the left edge, so a bar that is narrowed keeps its left end in place
// and shrinks from the right.
constexpr engine::Vec2 kDoorGaugeAnchor(0.0f, 0.5f);
constexpr engine::Vec2 kMainDoorGaugePosition(280.0f, 18.0f);
constexpr engine::Vec2 kOuterDoorGaugePosition(280.0f, 818.0f);
// Anchored at the middle of the bottom edge, so a change of height moves only the gauge's top.
constexpr engine::Vec2 kToolGaugeAnchor(0.5f, 0.0f);

// The upgrade dialog, on the main layer.
constexpr int kUpgradeWindowZ = 10;
constexpr int kUpgradeDetailZ = 11;
constexpr int kDialogMenuZ = 10;
constexpr engine::Vec2 kYesPosition(220.0f, 460.0f);
constexpr engine::Vec2 kNoPosition(420.0f, 460.0f);

// The living quarters, on the stage below the inn.
constexpr int kLivingFloorZ = 8;
constexpr int kLivingMenuZ = 8;
constexpr int kKettleSteamZ = 10;
constexpr engine::Vec2 kLivingFloorPosition(320.0f, -280.0f);
constexpr engine::Vec2 kKettlePosition(120.0f, -40.0f);
constexpr float kSteamFrameTime = 0.4f;
constexpr float kSteamFrameSize = 80.0f;

// The living menu's items in menu order: the first one that contains a touch takes it.
struct LivingButton {
    const char* picture;
    engine::Vec2 position;
};
// The index in this table is also the index in livingItems, so reordering the rows changes which
// item each index means as well as which one takes a touch first. A row left out would still
// compile, because the array's size is fixed, but would leave a null picture name.
constexpr LivingButton kLivingButtons[MainScreen::kLivingItemCount] = {
    {"book.png", {200.0f, -40.0f}},         {"kama_1.png", kKettlePosition},
    {"takarabako_1.png", {440.0f, -40.0f}}, {"takarabako_2.png", {520.0f, -40.0f}},
    {"f_table_1.png", {320.0f, -240.0f}},   {"i_bed_1.png", {520.0f, -480.0f}},
    {"i_wbed_1.png", {160.0f, -480.0f}},    {"door_ranking.png", {40.0f, -200.0f}},
    {"door_wc.png", {600.0f, -200.0f}},
};

// The battle-end menu.
constexpr engine::Vec2 kShareBadgePosition(540.0f, 570.0f);
// The badges sit level with the buttons they belong to, 220 to the right: this one shares y = 655
// with the review button, and the share badge shares y = 570 with the tweet button. Move each pair
// together.
constexpr engine::Vec2 kReviewBadgePosition(540.0f, 655.0f);
constexpr engine::Vec2 kStageSelectButtonPosition(320.0f, 740.0f);
constexpr engine::Vec2 kReviewButtonPosition(320.0f, 655.0f);
constexpr engine::Vec2 kTweetButtonPosition(320.0f, 570.0f);
constexpr engine::Vec2 kNextDayButtonPosition(320.0f, 470.0f);

// Unit kinds and the level the screen's figures are made with; phases re-dress them.
constexpr std::int32_t kFigureLevel = 1;
// The kind the arriving party's figures are made with; they stay hidden until they are dressed for
// the guests who really come.
constexpr std::int32_t kArrivingKind = 14;

// The command bar; its order left to right is not the tool-kind order.
struct ToolButton {
    // Index into both toolItems and toolGauges, which is why the rows can follow the bar's order
    // without disturbing lookups by kind. Each kind must appear exactly once, or a slot in those
    // arrays stays empty.
    ToolKind kind;
    const char* picture;
    float x;
    // Height of the gauge's bottom edge in stage space. The gauge takes its x from the same row,
    // which keeps it centred on its button.
    float gaugeY;
};
// In the order the bar's menu holds them.
constexpr ToolButton kToolButtons[kToolKindCount] = {
    {kToolDoor, "p_door.png", 40.0f, 0.0f},       {kToolMagician, "p_mahou.png", 520.0f, 5.0f},
    {kToolSoldier, "p_senshi.png", 440.0f, 5.0f}, {kToolSummon, "p_shoukan.png", 120.0f, 5.0f},
    {kToolCannon, "p_taiho.png", 200.0f, 5.0f},   {kToolTrap, "p_torabasami_1.png", 600.0f, 5.0f},
};
constexpr float kToolButtonY = 40.0f;
// The torii button's first cell in "p_door.png".
constexpr float kToriiButtonSize = 80.0f;

// A door plate that marks a room blinks once every 0.6 s.
constexpr float kDoorBlinkTime = 0.6f;
constexpr int kDoorBlinkToggles = 1;

// Door colour plates by the unit kind of a lodging party's leader.
struct DoorColour {
    std::int32_t kind;
    std::int32_t colour;  // "door_color%d.png"
};
// Used when member 0 is present. Several kinds may share a plate: 0, 21 and 22 all give colour 0.
// Kind 0 is a real unit, so it must not be read as an empty slot.
constexpr DoorColour kFrontRowColours[] = {{0, 0},   {2, 1},  {4, 2},  {6, 3},  {18, 9},
                                           {19, 10}, {21, 0}, {22, 0}, {23, 11}};
// Used only when member 0 is empty. The two tables have no kind in common, so a back-row kind such
// as 7 standing in slot 0 finds no colour and leaves the door unmarked.
constexpr DoorColour kBackRowColours[] = {{7, 4}, {9, 5}, {10, 6}, {11, 7}, {16, 8}, {24, 12}};

using roomgeometry::doorPosition;
using roomgeometry::floorY;
using roomgeometry::isLeftRoom;

// Where a placed warrior or magician may stand for member slot m of room j: two columns beside
// the room's door, the back row (members 2 and 3) farther from the corridor.
engine::Vec2 assistPosition(int room, int member)
{
    // The left columns at 200 and 120 and the right ones at 440 and 520 mirror each other about
    // the corridor's centre at x = 320.
    constexpr float kLeftFront = 200.0f;
    constexpr float kLeftBack = 120.0f;
    constexpr float kRightFront = 440.0f;
    constexpr float kRightBack = 520.0f;
    constexpr float kUpperRow = 80.0f;
    const bool front = member < 2;
    // The slots run round a square: 0 front low, 1 front high, 2 back high, 3 back low. In a left
    // room, member 2 gets x = 120 and the floor height plus 80, and member 3 gets the same x at
    // floor height.
    const bool upper = member == 1 || member == 2;
    const float x =
        isLeftRoom(room) ? (front ? kLeftFront : kLeftBack) : (front ? kRightFront : kRightBack);
    return {x, floorY(room) + (upper ? kUpperRow : 0.0f)};
}

// Guest fighters wait off-screen beside their floor, one cell apart, facing the corridor.
engine::Vec2 guestWaitingPosition(int room, int member)
{
    constexpr float kLeftNearest = -40.0f;
    constexpr float kRightNearest = 680.0f;
    constexpr float kSpacing = 80.0f;
    // Members queue outward from the screen edge. In a left room members 0, 1 and 2 stand at x =
    // -40, -120 and -200; in a right room at 680, 760 and 840.
    const float offset = kSpacing * static_cast<float>(member);
    return {isLeftRoom(room) ? kLeftNearest - offset : kRightNearest + offset, floorY(room)};
}

// A button alone in its own menu.
engine::MenuItem* placeLoneButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                  int z)
{
    engine::MenuItem* item = pictureButton(file, nullptr);
    // A missing picture is passed on as null before any menu is made, and the callers turn it into
    // a failed build.
    if (item == nullptr) {
        return nullptr;
    }
    item->setPosition(position);
    // The menu itself is left visible. Callers that want the button hidden hide the item, so
    // showing it later takes a single call on the item they keep.
    placeMenu(parent, engine::Menu::create(item), kMainMenuPriority, z, true);
    return item;
}

// An adventurer figure on the stage, hidden until a phase dresses and places it.
BattleCharacter* placeFigure(engine::Node* parent, Setting& setting, std::int32_t kind, int z)
{
    // The origin is only a placeholder, which is harmless while the figure is hidden. Whoever
    // shows the figure must set its position first.
    return place(parent, BattleCharacter::create(kind, kFigureLevel, setting), kOrigin, z, false);
}

// Fills every slot with a hidden figure of the kind.
bool placeFigures(engine::Node* parent, Setting& setting, std::int32_t kind, int z,
                  std::span<engine::RefPtr<BattleCharacter>> figures)
{
    // Only slots that already exist are filled, so a vector must be resized before it is passed
    // in. An empty span succeeds without making anything. The first failure ends the loop and
    // leaves the later slots as they were.
    for (engine::RefPtr<BattleCharacter>& figure : figures) {
        figure = placeFigure(parent, setting, kind, z);
        if (figure == nullptr) {
            return false;
        }
    }
    return true;
}

}  // namespace

MainScreen::MainScreen() = default;

// Defaulted here, where the includes above give the complete types that the members point to.
MainScreen::~MainScreen() = default;

// Runs the builders in the order they depend on each other: the windows come first because the inn
// figures connect them to the gold counter, and the stage is made with those figures because
// everything after them is placed on it. On false the pieces made so far stay attached and some
// members may still be null, so the screen must not be used.
bool MainScreen::build(engine::Node& layer, Setting& setting, int fighterPoolSize)
{
    // The chain stops at the first builder that fails. Later builders rely on this, since they use
    // the members made by earlier ones without checking them again.
    if (!buildWindows(layer, setting) || !buildTitleGroup(layer) || !buildTopCatchers(layer) ||
        !buildInnFigures(layer, setting)) {
        return false;
    }
    // Returns nothing, so its success is judged by the number of fighters in the next condition.
    // It needs the stage and therefore follows buildInnFigures.
    generateBattleCustomer(setting);
    if (static_cast<int>(battleCustomers.size()) != kGuestFighterCount || !buildInnSigns(layer) ||
        !buildDoors() || !buildRooms(layer, setting) || !buildReceptionFigures(setting) ||
        !buildDefences(setting, fighterPoolSize) || !buildBattleMarkers(layer) ||
        !buildBattleEnd(layer, setting) || catcherItem(battleCatcher) == nullptr) {
        return false;
    }
    // A shown chip lies over its room's door, whose menu was made first at the stage's
    // priority: served a band earlier, the chip takes the tap instead of the door offering again.
    chipMenu->setTouchPriority(kMainMenuPriority);
    return true;
}

// Gives access to the single item inside a catcher menu. The result is null if the catcher is
// missing, holds no child or more than one, or holds something that is not a menu item. build uses
// it to make sure the battle catcher has that shape.
engine::MenuItem* MainScreen::catcherItem(const Ptr<engine::Menu>& catcher)
{
    if (catcher == nullptr || catcher->getChildrenCount() != 1) {
        return nullptr;
    }
    return dynamic_cast<engine::MenuItem*>(catcher->getChildren()[0].get());
}

// Makes the windows hidden and tests them together at the end, which works because none of them is
// dereferenced in between. The gold counter does not exist at this point; buildInnFigures hands it
// to the four windows that need it.
bool MainScreen::buildWindows(engine::Node& layer, Setting& setting)
{
    tutorialWindow = place(&layer, TutorialWindow::create(), kTutorialPosition, kWindowZ, false);
    // Both fingertips start at the tutorial window's place. The result below names them by index,
    // so a third one would need its own test there.
    for (auto& fingertip : fingertips) {
        fingertip = place(&layer, Fingertip::create(), kTutorialPosition, kWindowZ, false);
    }
    breakfastMenu =
        place(&layer, BreakfastMenu::create(setting), kCentreWindowPosition, kWindowZ, false);
    itemWindow = place(&layer, ItemWindow::create(setting), kCentreWindowPosition, kWindowZ, false);
    monsterList =
        place(&layer, MonsterList::create(setting), kCentreWindowPosition, kWindowZ, false);
    unitList = place(&layer, UnitList::create(setting), kCentreWindowPosition, kWindowZ, false);
    exchangeWindow =
        place(&layer, ExchangeWindow::create(setting), kCentreWindowPosition, kWindowZ, false);
    hawkerWindow =
        place(&layer, HawkerWindow::create(setting), kCentreWindowPosition, kWindowZ, false);
    return tutorialWindow && fingertips[0] && fingertips[1] && breakfastMenu && itemWindow &&
           monsterList && unitList && exchangeWindow && hawkerWindow;
}

// Hangs the story panel, the buttons and the highlights on the title picture, so they move and
// disappear with it. Positions can be given in design coordinates because the picture starts at
// the layer's origin.
bool MainScreen::buildTitleGroup(engine::Node& layer)
{
    titlePicture = placeCornerSprite(&layer, "title.png", kOrigin, kTitleZ, true);
    if (titlePicture == nullptr) {
        return false;
    }
    storyPanel = placeSprite(titlePicture, "story_1.png", kStoryPanelPosition, kStoryPanelZ, false);

    continueButton = pictureButton("w_continue.png", nullptr);
    for (int level = 0; level < kLevelCount; ++level) {
        // The level pictures are numbered from 1 while the array counts from 0: level 0 uses
        // "mode_1.png" and its highlight "mode_1b.png".
        levelButtons[level] = pictureButton(numberedPicture("mode_%d.png", level + 1), nullptr);
        // A failed picture is skipped here because the null tests follow only after the loop.
        if (levelButtons[level] != nullptr) {
            levelButtons[level]->setPosition(kLevelButtonX[level], kLevelButtonY);
        }
    }
    startButton = pictureButton("start.png", nullptr);
    // Last in the menu, so every button above it is served first.
    openingCatcher = fullScreenItem(nullptr);
    // These tests and the menu below list three level buttons by index, so a change of kLevelCount
    // has to be carried through to both.
    if (storyPanel == nullptr || continueButton == nullptr || levelButtons[0] == nullptr ||
        levelButtons[1] == nullptr || levelButtons[2] == nullptr || startButton == nullptr ||
        openingCatcher == nullptr) {
        return false;
    }
    continueButton->setPosition(kContinuePosition);
    startButton->setPosition(kStartPosition);
    placeMenu(
        titlePicture,
        engine::Menu::create(continueButton.get(), levelButtons[0].get(), levelButtons[1].get(),
                             levelButtons[2].get(), startButton.get(), openingCatcher.get()),
        kMainMenuPriority, kTitleMenuZ, true);

    // Made after the buttons because each highlight copies the position of its button. They start
    // hidden, with no level marked.
    for (int level = 0; level < kLevelCount; ++level) {
        levelHighlights[level] =
            placeSprite(titlePicture, numberedPicture("mode_%db.png", level + 1),
                        levelButtons[level]->getPosition(), kHighlightZ, false);
        if (levelHighlights[level] == nullptr) {
            return false;
        }
    }
    return true;
}

bool MainScreen::buildTopCatchers(engine::Node& layer)
{
    // The story catcher has the story's pages to turn; the empty catcher only swallows taps.
    storyCatcher = placeCatcher(&layer, kTopCatcherPriority, kWindowZ, nullptr);
    // The three catchers share a priority but not a depth: the story catcher lies at the windows'
    // z, these two at the lower catcher z. None has a callback when it is made.
    emptyCatcher = placeCatcher(&layer, kTopCatcherPriority, kCatcherZ, nullptr);
    gameOverCatcher = placeCatcher(&layer, kTopCatcherPriority, kCatcherZ, nullptr);
    return storyCatcher && emptyCatcher && gameOverCatcher;
}

// Makes the stage first, then what stands on it and the counters on the layer. It dereferences
// four windows from buildWindows, so it must run after that builder has succeeded.
bool MainScreen::buildInnFigures(engine::Node& layer, Setting& setting)
{
    stage = place(&layer, Stage::create(), kStagePosition, kStageZ, true);
    if (stage == nullptr) {
        return false;
    }
    // The torii, like the cannon, bullet, summon and trap later, takes its place from constants of
    // its own class, so the picture and the game rules that use those numbers cannot drift apart.
    torii = place(stage, Torii::create(setting), engine::Vec2(Torii::kX, Torii::kY), kToriiZ, true);

    goldWindow = place(&layer, GoldWindow::create(setting), kGoldWindowPosition, kCounterZ, true);
    dayWindow = place(&layer, DayWindow::create(setting), kDayWindowPosition, kCounterZ, true);
    waveWindow = place(&layer, WaveWindow::create(), kWaveWindowPosition, kCounterZ, true);
    if (torii == nullptr || goldWindow == nullptr || dayWindow == nullptr ||
        waveWindow == nullptr) {
        return false;
    }
    // One gold counter is shared by the four windows that are given it. This has to wait until the
    // counter has been created and tested.
    exchangeWindow->setGoldCounter(goldWindow);
    unitList->setGoldCounter(goldWindow);
    hawkerWindow->setGoldCounter(goldWindow);
    breakfastMenu->setGoldCounter(goldWindow);

    owner = place(stage, Owner::create(), kOwnerPosition, kInnFigureZ, false);
    if (owner == nullptr) {
        return false;
    }
    owner->leftStand();

    // These pictures are only placed and not used further here, so a single test at the end is
    // enough.
    friendMessage = placeSprite(&layer, "w_friend.png", kCentreWindowPosition, kWindowZ, false);
    quitMessage = placeSprite(&layer, "w_quit.png", kCentreWindowPosition, kWindowZ, false);
    gameOverWindow = placeSprite(&layer, "w_gameover.png", kCentreWindowPosition, kWindowZ, false);
    storyMessage = placeSprite(&layer, "story_1_1.png", kStoryMessagePosition, kWindowZ, false);
    voicePicture = placeSprite(stage, "voice.png", kVoicePosition, kInnFigureZ, false);
    return friendMessage && quitMessage && gameOverWindow && storyMessage && voicePicture;
}

// Makes one hidden fighter for each member slot of each room. They are appended room by room, so
// member m of room r is at index kMemberCount * r + m; with four members to a room, member 3 of
// room 2 is number 11. Changing the loop order would break that lookup.
void MainScreen::generateBattleCustomer(Setting& setting)
{
    // Emptied first so that the size afterwards counts this run's fighters, which is what build
    // compares with kGuestFighterCount.
    battleCustomers.clear();
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            BattleCharacter* fighter =
                placeFigure(stage, setting, Setting::kEmptyMember, kGuestFighterZ);
            if (fighter == nullptr) {
                // Leaves the list short; build sees the wrong size and fails.
                return;
            }
            // The waiting places lie outside the house on the room's own side, so fighters of left
            // rooms look right towards the corridor and those of right rooms look left.
            if (isLeftRoom(room)) {
                fighter->rightStand();
            } else {
                fighter->leftStand();
            }
            fighter->setPosition(guestWaitingPosition(room, member));
            battleCustomers.emplace_back(fighter);
        }
    }
}

// Makes the stage's signs, shades and skies, then the upgrade dialog, the living quarters and the
// command bar. It needs the stage, and it leaves toolItems filled for resetCommandBar.
bool MainScreen::buildInnSigns(engine::Node& layer)
{
    guestListButton = placeLoneButton(stage, "b_empty.png", kGuestListPosition, kSignZ);
    if (guestListButton == nullptr) {
        return false;
    }
    guestListButton->setScale(kGuestListScale);

    fadeCurtain = placeCornerSprite(&layer, "black_bg.png", kOrigin, kCurtainZ, false);
    houseShade = placeCornerSprite(stage, "black_house.png", kHouseShadePosition, kShadeZ, false);
    // Unlike the house shade, this one starts visible, so the living quarters below the inn begin
    // dark until a phase lifts it.
    livingShade = placeCornerSprite(stage, "black_room.png", kLivingShadePosition, kShadeZ, true);
    if (fadeCurtain == nullptr || houseShade == nullptr || livingShade == nullptr) {
        return false;
    }
    fadeCurtain->setScale(kFullScreenScale);
    livingShade->setScale(kLivingShadeScale);
    // The skies are numbered from 0, unlike the doors and level pictures: the first is
    // "bg_night_0.png". They share one place, so at most one should be shown at a time.
    for (int sky = 0; sky < static_cast<int>(nightSkies.size()); ++sky) {
        nightSkies[sky] = placeCornerSprite(stage, numberedPicture("bg_night_%d.png", sky).c_str(),
                                            kNightSkyPosition, kNightSkyZ, false);
        if (nightSkies[sky] == nullptr) {
            return false;
        }
    }

    if (!buildUpgradeDialog(layer)) {
        return false;
    }
    // The open and close signs occupy the same spot over the outer door. Both are hidden below,
    // and a phase should show just one of them.
    openButton = placeLoneButton(stage, "w_open.png", kDoorSignPosition, kInnButtonZ);
    closeButton = placeLoneButton(stage, "w_close.png", kDoorSignPosition, kInnButtonZ);
    boardButton = placeLoneButton(stage, "w_list.png", kBoardButtonPosition, kSignZ);
    if (openButton == nullptr || closeButton == nullptr || boardButton == nullptr) {
        return false;
    }
    openButton->setVisible(false);
    closeButton->setVisible(false);

    if (!buildLivingQuarters()) {
        return false;
    }
    engine::Menu* tools = engine::Menu::create();
    for (const ToolButton& tool : kToolButtons) {
        engine::MenuItem* item = pictureButton(tool.picture, nullptr);
        if (item == nullptr) {
            return false;
        }
        item->setPosition(tool.x, kToolButtonY);
        tools->addChild(item);
        // Stored by kind rather than by place in the bar. The magician button is second in the
        // table but is found at toolItems[kToolMagician].
        toolItems[tool.kind] = item;
    }
    toolsMenu = placeMenu(stage, tools, engine::Menu::kDefaultTouchPriority, kInnMenuZ, true);
    return true;
}

// Builds the dialog in two layers at one place, the detail picture at z 11 over the window at z
// 10. The pictures named here are only the first ones; the dialog starts hidden.
bool MainScreen::buildUpgradeDialog(engine::Node& layer)
{
    upgradeWindow = placeSprite(&layer, "w_sofa_1.png", kUpgradePosition, kUpgradeWindowZ, false);
    upgradeDetail = placeSprite(&layer, "w_room_1b.png", kUpgradePosition, kUpgradeDetailZ, false);
    if (upgradeWindow == nullptr || upgradeDetail == nullptr) {
        return false;
    }

    upgradeYes = pictureButton("w_yes.png", nullptr);
    upgradeNo = pictureButton("w_no.png", nullptr);
    if (upgradeYes == nullptr || upgradeNo == nullptr) {
        return false;
    }
    upgradeYes->setPosition(kYesPosition);
    upgradeNo->setPosition(kNoPosition);
    yesNoMenu = placeMenu(&layer, engine::Menu::create(upgradeYes.get(), upgradeNo.get()),
                          kDialogPriority, kDialogMenuZ, false);

    // Both catchers must stay below the creation of the yes/no menu. At equal priority the earlier
    // menu is served first, so a catcher made before it would swallow the taps meant for yes and
    // no.
    reinforceCloseCatcher = placeCatcher(&layer, kDialogPriority, kDialogMenuZ, nullptr);
    reinforceCatcher = placeCatcher(&layer, kDialogPriority, kDialogMenuZ, nullptr);
    return reinforceCloseCatcher != nullptr && reinforceCatcher != nullptr;
}

// Builds the floor, the steaming kettle and the furniture menu. The quarters are drawn on the
// stage at negative y, below the inn, so they come into view when the stage is moved up.
bool MainScreen::buildLivingQuarters()
{
    livingFloor = placeSprite(stage, "i_floor_1.png", kLivingFloorPosition, kLivingFloorZ, true);
    if (livingFloor == nullptr) {
        return false;
    }

    kettleSteam = engine::Sprite::create("kama_2.png");
    engine::Animation* steam = engine::Animation::create();
    // Both frames use the same 80 by 80 cell, so the steam does not jump between pictures.
    for (const char* file : {"kama_2.png", "kama_3.png"}) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            file, engine::Rect(0.0f, 0.0f, kSteamFrameSize, kSteamFrameSize));
        if (frame == nullptr) {
            return false;
        }
        steam->addSpriteFrame(frame);
    }
    if (kettleSteam == nullptr) {
        return false;
    }
    // Two frames of 0.4 s each make one steam cycle of 0.8 s. The action repeats without end, so
    // nothing has to restart it.
    steam->setDelayPerUnit(kSteamFrameTime);
    // Uses the same constant as the kettle's row in kLivingButtons, which keeps the steam on the
    // kettle when either is moved.
    kettleSteam->setPosition(kKettlePosition);
    stage->addChild(kettleSteam, kKettleSteamZ);
    kettleSteam->runAction(engine::RepeatForever::create(engine::Animate::create(steam)));

    engine::Menu* livingMenu = engine::Menu::create();
    for (int i = 0; i < kLivingItemCount; ++i) {
        const LivingButton& button = kLivingButtons[i];
        engine::MenuItemImage* item = pictureButton(button.picture, nullptr);
        if (item == nullptr) {
            return false;
        }
        item->setPosition(button.position);
        livingMenu->addChild(item);
        livingItems[i] = item;
    }
    placeMenu(stage, livingMenu, kMainMenuPriority, kLivingMenuZ, true);
    return true;
}

// Makes the doors menu first, because the colour marks are children of the door items. Plates,
// marks and chips are separate per-room arrays with the same room index as doorItems.
bool MainScreen::buildDoors()
{
    outerDoor = pictureButton("door_a.png", nullptr);
    mainDoor = pictureButton("door_b.png", nullptr);
    if (outerDoor == nullptr || mainDoor == nullptr) {
        return false;
    }
    outerDoor->setPosition(kOuterDoorPlace);
    mainDoor->setPosition(kMainDoorPlace);
    engine::Menu* doors = engine::Menu::create(outerDoor.get(), mainDoor.get());
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        engine::MenuItem* door = pictureButton(numberedPicture("door_%d.png", room + 1), nullptr);
        if (door == nullptr) {
            return false;
        }
        door->setPosition(doorPosition(room));
        doors->addChild(door);
        doorItems[room] = door;
    }
    placeMenu(stage, doors, engine::Menu::kDefaultTouchPriority, kInnMenuZ, true);

    for (int room = 0; room < Setting::kRoomCount; ++room) {
        // A plate lies exactly over its door, at z 10 against the menu's 8, and is hidden until
        // flashDoor makes it blink.
        engine::Sprite* plate = placeSprite(stage, numberedPicture("door_%dp.png", room + 1),
                                            doorPosition(room), kDoorPlateZ, false);
        if (plate == nullptr) {
            return false;
        }
        doorPlates[room] = plate;
    }
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        // As a child of the door item, the mark is placed relative to the door and moves with it.
        // The picture chosen by room number is only a placeholder: changeDoorColor puts in the
        // party's colour before it shows the mark.
        engine::Sprite* mark =
            placeSprite(doorItems[room], numberedPicture("door_color%d.png", room),
                        kDoorColorPosition, kDoorColorZ, false);
        if (mark == nullptr) {
            return false;
        }
        doorColorMarks[room] = mark;
    }

    // Created empty and filled below. It is made at the default priority and moved to the main
    // menus' band at the end of build, so both steps are needed for a chip to win over its door.
    chipMenu =
        placeMenu(stage, engine::Menu::create(), engine::Menu::kDefaultTouchPriority, kChipZ, true);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        engine::MenuItem* chip = pictureButton("c_1.png", nullptr);
        if (chip == nullptr) {
            return false;
        }
        chip->setPosition(doorPosition(room));
        // The chips are hidden one by one while their menu stays visible, so a phase can offer any
        // selection of rooms.
        chip->setVisible(false);
        chipMenu->addChild(chip);
        chipItems[room] = chip;
    }
    battleCatcher = placeCatcher(stage, kBattleCatcherPriority, kBattleCatcherZ, nullptr);
    return battleCatcher != nullptr;
}

// Gives each room its own hidden view on the layer, with the inner door inside it. Since the
// door's menu is a child of the view, showing or hiding the room takes the door along.
bool MainScreen::buildRooms(engine::Node& layer, Setting& setting)
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        Room* view = place(&layer, Room::create(room, setting), kOrigin, kRoomZ, false);
        if (view == nullptr) {
            return false;
        }
        engine::MenuItem* door = pictureButton(numberedPicture("door_b%d.png", room + 1), nullptr);
        if (door == nullptr) {
            return false;
        }
        roomDoors[room] = door;
        door->setPosition(kRoomDoorPosition);
        placeMenu(view, engine::Menu::create(door), engine::Menu::kDefaultTouchPriority, kRoomDoorZ,
                  true);
        rooms[room] = view;
    }
    return true;
}

// Makes the arriving party, the guest board with its refuse button, and the visitor. The party
// stands at the stage's lowest z, 0, behind the markers, doors and figures.
bool MainScreen::buildReceptionFigures(Setting& setting)
{
    if (!placeFigures(stage, setting, kArrivingKind, kArrivingPartyZ, arrivingParty)) {
        return false;
    }
    customerBoard = place(stage, CustomerBoard::create(setting), kBoardPosition, kBoardZ, false);
    refuseButton = pictureButton("w_refuse.png", nullptr);
    if (customerBoard == nullptr || refuseButton == nullptr) {
        return false;
    }
    // The offset is measured from the board: (320, 720) plus (0, 108) is (320, 828), the same spot
    // as the open and close signs.
    refuseButton->setPosition(kRefusePosition);
    // Hidden separately from the board, so showing the board does not bring up the button; it has
    // to be shown on its own when a party may be refused.
    refuseButton->setVisible(false);
    // Over the outer door, which the refuse button overlaps: served before the doors menu.
    placeMenu(customerBoard, engine::Menu::create(refuseButton.get()), kMainMenuPriority,
              kRefuseMenuZ, true);
    visitor = placeFigure(stage, setting, unitkind::kVisitor, kVisitorZ);
    return visitor != nullptr;
}

// Makes the battle's own board, the weapons, the family, the tool gauges and the two pools of
// fighters, all hidden. fighterPoolSize is the size of each pool, not of both together.
bool MainScreen::buildDefences(Setting& setting, int fighterPoolSize)
{
    // A second board at the same place as the reception's customerBoard. The two are separate
    // objects, so each must be shown and hidden by itself.
    battleCustomBoard =
        place(stage, CustomerBoard::create(setting), kBoardPosition, kBoardZ, false);
    cannon = place(stage, Cannon::create(setting), engine::Vec2(Cannon::kX, Cannon::kY),
                   kInnFigureZ, false);
    bullet = place(stage, Bullet::create(setting), engine::Vec2(Bullet::kLaunchX, Bullet::kLaunchY),
                   kBulletZ, false);
    wife = place(stage, Wife::create(), kFamilyPosition, kInnFigureZ, false);
    son = place(stage, Son::create(), kFamilyPosition, kInnFigureZ, false);
    summon = place(stage, Summon::create(setting), engine::Vec2(Summon::kLaunchX, Summon::kLaunchY),
                   kSummonZ, false);
    trap =
        place(stage, Trap::create(setting), engine::Vec2(Trap::kX, Trap::kLowestY), kTrapZ, false);
    if (!battleCustomBoard || !cannon || !bullet || !wife || !son || !summon || !trap) {
        return false;
    }
    // Runs over the same table as the command bar, so each gauge lands on its button's column and
    // is stored under the same kind. At z 10 the gauges are drawn over the bar at z 8.
    for (const ToolButton& tool : kToolButtons) {
        engine::Sprite* gauge = engine::Sprite::create("tool_gauge.png");
        if (gauge == nullptr) {
            return false;
        }
        gauge->setAnchorPoint(kToolGaugeAnchor);
        toolGauges[tool.kind] =
            place(stage, gauge, engine::Vec2(tool.x, tool.gaugeY), kToolGaugeZ, false);
    }
    // The pools get their slots here because placeFigures fills existing slots only. The size must
    // not be negative, since resize takes an unsigned count; zero gives two empty pools and still
    // succeeds.
    fighterPoolA.resize(fighterPoolSize);
    fighterPoolB.resize(fighterPoolSize);
    return placeFigures(stage, setting, unitkind::kMagician, kFighterPoolZ, fighterPoolA) &&
           placeFigures(stage, setting, unitkind::kWarrior, kFighterPoolZ, fighterPoolB);
}

// Makes the shortage message, the trap markers, the door gauges, the points where fighters can be
// placed, and the catcher for the battle's end. The two marker menus are created empty and
// visible, with their items hidden one by one.
bool MainScreen::buildBattleMarkers(engine::Node& layer)
{
    shortageMessage = placeSprite(&layer, "w_shortage.png", kUpgradePosition, kShortageZ, false);
    if (shortageMessage == nullptr) {
        return false;
    }

    trapPositionMenu = placeMenu(stage, engine::Menu::create(), engine::Menu::kDefaultTouchPriority,
                                 kMarkerZ, true);
    for (int position = 0; position < Trap::kPositionCount; ++position) {
        engine::MenuItem* marker = pictureButton("trap_position.png", nullptr);
        if (marker == nullptr) {
            return false;
        }
        marker->setPosition(kTrapPositionX, kTrapPositionLowestY +
                                                kTrapPositionStep * static_cast<float>(position));
        marker->setVisible(false);
        trapPositionMenu->addChild(marker);
        trapPositions[position] = marker;
    }

    // Each bar over its frame, both anchored at their left end.
    struct DoorGauge {
        // References to the screen's own members, so that the loop below assigns mainDoorGauge and
        // the others directly instead of filling local copies.
        engine::RefPtr<engine::Sprite>& bar;
        engine::RefPtr<engine::Sprite>& frame;
        engine::Vec2 position;
    };
    const DoorGauge gauges[] = {
        {mainDoorGauge, mainDoorGaugeFrame, kMainDoorGaugePosition},
        {outerDoorGauge, outerDoorGaugeFrame, kOuterDoorGaugePosition},
    };
    for (const DoorGauge& gauge : gauges) {
        gauge.bar = engine::Sprite::create("gauge_1.png");
        gauge.frame = engine::Sprite::create("gauge_2.png");
        if (gauge.bar == nullptr || gauge.frame == nullptr) {
            return false;
        }
        gauge.bar->setAnchorPoint(kDoorGaugeAnchor);
        gauge.frame->setAnchorPoint(kDoorGaugeAnchor);
        // The door gauges are placed visible, unlike the tool gauges, so a phase that should not
        // show them has to hide them.
        place(stage, gauge.bar.get(), gauge.position, kDoorGaugeZ, true);
        place(stage, gauge.frame.get(), gauge.position, kDoorGaugeFrameZ, true);
    }

    assistPointMenu = placeMenu(stage, engine::Menu::create(), engine::Menu::kDefaultTouchPriority,
                                kMarkerZ, true);
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        for (int member = 0; member < Setting::kMemberCount; ++member) {
            engine::MenuItem* point = pictureButton("unit_point.png", nullptr);
            if (point == nullptr) {
                return false;
            }
            point->setPosition(assistPosition(room, member));
            // The tag equals the index in assistPoints, so a tapped point can be turned back into
            // its slot. With four members to a room, room 5 and member 2 give 22; 22 / 4 is 5 and
            // 22 % 4 is 2.
            point->setTag(Setting::kMemberCount * room + member);
            point->setVisible(false);
            assistPointMenu->addChild(point);
            assistPoints[Setting::kMemberCount * room + member] = point;
        }
    }
    battleEndCatcher = placeCatcher(&layer, kMainMenuPriority, kCatcherZ, nullptr);
    return battleEndCatcher != nullptr;
}

// Makes the pause menu, the stage selection, the battle-end menu, the result banners and the
// reward window.
bool MainScreen::buildBattleEnd(engine::Node& layer, Setting& setting)
{
    pauseButton = pictureButton("b_pause.png", nullptr);
    restartButton = pictureButton("b_restart.png", nullptr);
    if (pauseButton == nullptr || restartButton == nullptr) {
        return false;
    }
    // Pause and restart share one place and neither is hidden here, so the phases have to choose
    // which one shows. If both were visible, pause would take the tap, being first in the menu.
    pauseButton->setPosition(kPauseButtonPosition);
    restartButton->setPosition(kPauseButtonPosition);
    placeMenu(&layer, engine::Menu::create(pauseButton.get(), restartButton.get()),
              kMainMenuPriority, kPauseMenuZ, true);

    stageSelectWindow =
        place(&layer, StageSelectWindow::create(setting), kStageSelectPosition, kWindowZ, false);
    if (stageSelectWindow == nullptr) {
        return false;
    }

    // The badges only mark the rewards: a tap on one is swallowed and does nothing.
    shareBadge = pictureButton("get100.png", nullptr);
    reviewBadge = pictureButton("get500.png", nullptr);
    stageSelectButton = pictureButton("w_stageselect.png", nullptr);
    reviewButton = pictureButton("w_review.png", nullptr);
    tweetButton = pictureButton("w_twitter.png", nullptr);
    nextDayButton = pictureButton("w_next.png", nullptr);
    if (!shareBadge || !reviewBadge || !stageSelectButton || !reviewButton || !tweetButton ||
        !nextDayButton) {
        return false;
    }
    shareBadge->setPosition(kShareBadgePosition);
    // Hidden separately although the whole menu starts hidden too: showing the menu brings up the
    // four buttons, and a badge appears only when it is switched on itself.
    shareBadge->setVisible(false);
    reviewBadge->setPosition(kReviewBadgePosition);
    reviewBadge->setVisible(false);
    stageSelectButton->setPosition(kStageSelectButtonPosition);
    reviewButton->setPosition(kReviewButtonPosition);
    tweetButton->setPosition(kTweetButtonPosition);
    nextDayButton->setPosition(kNextDayButtonPosition);
    battleEndMenu =
        placeMenu(&layer,
                  engine::Menu::create(shareBadge.get(), reviewBadge.get(), stageSelectButton.get(),
                                       reviewButton.get(), tweetButton.get(), nextDayButton.get()),
                  kMainMenuPriority, kBattleEndMenuZ, false);

    // The banners and the reward window are at the windows' z of 44, so they are drawn over the
    // battle-end menu at 36.
    stageClearBanner = placeSprite(&layer, "stageclear.png", kBannerPosition, kWindowZ, false);
    defeatBanner = placeSprite(&layer, "youlose.png", kBannerPosition, kWindowZ, false);
    itemGetBanner = placeSprite(&layer, "w_get_01.png", kRewardPosition, kWindowZ, false);
    rewardWindow = place(&layer, RewardWindow::create(), kRewardPosition, kWindowZ, false);
    return stageClearBanner && defeatBanner && itemGetBanner && rewardWindow;
}

// Matches a room's door mark to the party lodged there. A party whose member 0 is of kind 18 gives
// colour 9 and "door_color9.png"; with slot 0 empty and kind 7 in slot 2, the back table gives
// colour 4. The room must be valid, as at() throws for an index out of range.
void MainScreen::changeDoorColor(const Setting& setting, int room)
{
    engine::Sprite* mark = doorColorMarks.at(room).get();
    // Hidden before anything is looked up, so each early return below leaves the door unmarked
    // instead of showing the previous party's colour.
    mark->setVisible(false);
    const std::int32_t party = setting.loadRoomReserve(room);
    if (party == Setting::kNoParty) {
        return;
    }
    // The party's leading member, the front row's first or else the back row's first, chooses
    // the colour; other unit kinds leave the door unmarked.
    const std::int32_t front = setting.loadPartyMember(party, 0);
    // Slot 2 is the first of the back row. Members 1 and 3 have no influence on the colour.
    const std::int32_t back = setting.loadPartyMember(party, 2);
    const DoorColour* first = kFrontRowColours;
    const DoorColour* last = kFrontRowColours + std::size(kFrontRowColours);
    std::int32_t leader = front;
    // The table's bounds and the kind to look for must change together. The test against last
    // below relies on it being the end of the table that was searched.
    if (front == Setting::kEmptyMember) {
        first = kBackRowColours;
        last = kBackRowColours + std::size(kBackRowColours);
        leader = back;
    }
    const DoorColour* found =
        std::find_if(first, last, [leader](const DoorColour& c) { return c.kind == leader; });
    if (found == last) {
        return;
    }
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(
        numberedPicture("door_color%d.png", found->colour));
    // A missing picture is logged and the mark stays hidden; the day goes on without it.
    if (texture == nullptr) {
        engine::Log::warn("daycycle", "door colour picture %d missing", found->colour);
        return;
    }
    mark->setTexture(texture);
    mark->setVisible(true);
}

// Hides the marks but leaves their pictures in place, which does no harm because changeDoorColor
// sets a new picture before it shows a mark again.
void MainScreen::eraseDoorColor()
{
    for (const auto& mark : doorColorMarks) {
        mark->setVisible(false);
    }
}

// Makes the room's plate blink over its door until stopFlashDoor is called. Nothing here ends the
// blinking by itself.
void MainScreen::flashDoor(int room)
{
    engine::Sprite* plate = doorPlates.at(room).get();
    // A second call for the same room would otherwise leave two blink actions running on one
    // plate, both switching its visibility.
    plate->stopAllActions();
    plate->runAction(
        engine::RepeatForever::create(engine::Blink::create(kDoorBlinkTime, kDoorBlinkToggles)));
}

void MainScreen::stopFlashDoor(int room)
{
    doorPlates.at(room)->stopAllActions();
    // Blinking works by switching visibility, so stopping it may catch the plate while it is
    // shown. Hiding it explicitly gives the same end state every time.
    doorPlates.at(room)->setVisible(false);
}

// Stops the flashing for the whole house. Rooms whose plates are not blinking are simply hidden
// again, so the caller need not know which ones were.
void MainScreen::stopFlashDoor()
{
    for (int room = 0; room < Setting::kRoomCount; ++room) {
        stopFlashDoor(room);
    }
}

// Undoes what a battle did to the bar. The toolItems array must be complete, since each button is
// used without a null test.
void MainScreen::resetCommandBar()
{
    // The battle shows the torii button as thorns and tints the buttons while they charge.
    setButtonPicture(toolItems.at(kToolDoor).get(), "p_door.png",
                     engine::Rect(0.0f, 0.0f, kToriiButtonSize, kToriiButtonSize));
    for (const auto& tool : toolItems) {
        // White is the neutral tint, under which the picture shows its own colours.
        tool->setColor(engine::Color3B::white());
    }
}

// Shows a whole picture on the button by taking the rectangle from the texture's pixel size. If
// the file cannot be loaded, the button keeps its present picture. For a sheet with several cells,
// such as "p_door.png", use the overload with a rectangle instead.
void MainScreen::setButtonPicture(engine::MenuItem* item, const std::string& file)
{
    engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(file);
    if (picture == nullptr) {
        return;
    }
    setButtonPicture(item, file,
                     engine::Rect(0.0f, 0.0f, static_cast<float>(picture->getPixelWidth()),
                                  static_cast<float>(picture->getPixelHeight())));
}

// Shows one part of a picture on the button, in both its normal and its pressed state. The item
// must be a sprite button: a debug build asserts this, and with asserts disabled any other item is
// left unchanged.
void MainScreen::setButtonPicture(engine::MenuItem* item, const std::string& file,
                                  engine::Rect rect)
{
    auto* button = dynamic_cast<engine::MenuItemSprite*>(item);
    assert(button != nullptr && "picture buttons are made of sprites");
    engine::Texture2D* picture = engine::TextureCache::sharedInstance().addImage(file);
    if (button == nullptr || picture == nullptr) {
        return;
    }
    // Both images are changed, or the old picture would come back while the button is held down.
    // An image that is absent or not a sprite is passed over by the cast.
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(image)) {
            sprite->setTexture(picture);
            // The rectangle is set along with the texture because the new picture may differ in
            // size, or may be a sheet of which only one cell is wanted.
            sprite->setTextureRect(rect);
        }
    }
}
