// The main screen, built once when the main layer is created: every window, message, catcher,
// counter and menu of the game, the inn picture on the stage with its doors, defences and
// figures, the eight guest rooms and the title picture. Phases only show, hide, move and
// re-texture what is made here.
#include <algorithm>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "game/battle/BattleCharacter.h"
#include "game/battle/Bullet.h"
#include "game/battle/Cannon.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/battle/RewardWindow.h"
#include "game/battle/Summon.h"
#include "game/battle/Torii.h"
#include "game/battle/Trap.h"
#include "game/daycycle/GameLayer.h"
#include "game/host/RootViewManager.h"
#include "game/inn/BreakfastMenu.h"
#include "game/inn/CustomerBoard.h"
#include "game/inn/HawkerWindow.h"
#include "game/inn/Owner.h"
#include "game/inn/Room.h"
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

// Touch priorities: lower numbers are served first.
constexpr int kMainMenuPriority = -129;
// Lower than kMainMenuPriority, so a catcher of this kind gets a tap before the buttons at -129,
// wherever it is drawn. Priority decides who is served, z only what is drawn on top.
constexpr int kTopCatcherPriority = -131;
// Served after every other control of the battle.
constexpr int kBattleCatcherPriority = -127;

// z-orders on the main layer.
constexpr int kStageZ = 0;
// Above the stage but below the rooms at 10, so an open room view is drawn over the counters.
constexpr int kCounterZ = 4;
constexpr int kCatcherZ = 10;
constexpr int kRoomZ = 10;
constexpr int kPauseMenuZ = 10;
constexpr int kShortageZ = 10;
// Above the rooms and counters, below the windows at 44: a dialog stays readable while the curtain
// is black.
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
// The pool fighters are drawn behind the guest fighters at 5, and both behind the torii at 7.
constexpr int kFighterPoolZ = 4;
constexpr int kGuestFighterZ = 5;
constexpr int kToriiZ = 7;
// Doors and command buttons share this layer. Door plates and tool gauges lie at 10 so that they
// are drawn over the buttons they belong to.
constexpr int kInnMenuZ = 8;
constexpr int kInnFigureZ = 10;
constexpr int kInnButtonZ = 10;
constexpr int kToolGaugeZ = 10;
constexpr int kDoorPlateZ = 10;
constexpr int kDoorGaugeFrameZ = 9;
constexpr int kDoorGaugeZ = 10;
constexpr int kBulletZ = 11;
constexpr int kSummonZ = 11;
constexpr int kBoardZ = 12;
constexpr int kChipZ = 12;
constexpr int kBattleCatcherZ = 12;
constexpr int kVisitorZ = 12;
constexpr int kShadeZ = 31;
constexpr int kSignZ = 44;
// Within a door item and within a room or the guest board.
constexpr int kDoorColorZ = 12;
constexpr int kRoomDoorZ = 8;
constexpr int kRefuseMenuZ = 10;

constexpr engine::Vec2 kOrigin(0.0f, 0.0f);
// The inn view's rest position, which the main door's scroll returns to; the preparation code
// holds the same value as kInnView.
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
// Left to right in the order of the tap handlers in buildTitleGroup: normal, hard, chaos.
constexpr float kLevelButtonX[GameLayer::kLevelCount] = {120.0f, 320.0f, 520.0f};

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
constexpr engine::Vec2 kOuterDoorPosition(320.0f, 840.0f);
constexpr engine::Vec2 kMainDoorPosition(320.0f, 40.0f);
constexpr engine::Vec2 kDoorColorPosition(40.0f, 70.0f);
constexpr engine::Vec2 kRoomDoorPosition(320.0f, 848.0f);
constexpr engine::Vec2 kBoardPosition(320.0f, 720.0f);
// Relative to the guest board, where the reception shows it while a party waits.
constexpr engine::Vec2 kRefusePosition(0.0f, 108.0f);
constexpr float kTrapPositionX = 320.0f;
// Position 0 is the lowest; position 3, for example, lies at 120 + 3 * 80 = 360.
constexpr float kTrapPositionLowestY = 120.0f;
constexpr float kTrapPositionStep = 80.0f;
constexpr engine::Vec2 kDoorGaugeAnchor(0.0f, 0.5f);
constexpr engine::Vec2 kMainDoorGaugePosition(280.0f, 18.0f);
constexpr engine::Vec2 kOuterDoorGaugePosition(280.0f, 818.0f);
// The middle of the lower edge, so a gauge that is scaled in height keeps its foot on the button.
constexpr engine::Vec2 kToolGaugeAnchor(0.5f, 0.0f);

// The battle-end menu.
constexpr engine::Vec2 kShareBadgePosition(540.0f, 570.0f);
constexpr engine::Vec2 kReviewBadgePosition(540.0f, 655.0f);
constexpr engine::Vec2 kStageSelectButtonPosition(320.0f, 740.0f);
constexpr engine::Vec2 kReviewButtonPosition(320.0f, 655.0f);
constexpr engine::Vec2 kTweetButtonPosition(320.0f, 570.0f);
constexpr engine::Vec2 kNextDayButtonPosition(320.0f, 470.0f);

// Unit kinds and the level the screen's figures are made with; phases re-dress them.
constexpr std::int32_t kFigureLevel = 1;
// Has two uses: the guest fighters are created with it, and changeDoorColor compares saved party
// members with it to see whether a slot is empty.
constexpr std::int32_t kEmptyMemberKind = 20;
constexpr std::int32_t kArrivingKind = 14;
constexpr std::int32_t kVisitorKind = 17;
constexpr std::int32_t kPoolAKind = 12;
constexpr std::int32_t kPoolBKind = 5;

// The clear-time record that tells the ranking no game has been cleared in this run.
constexpr std::int32_t kNoClearTime = 999;

// The command bar; its order left to right is not the tool-kind order.
struct ToolButton {
    // Index into toolItems_ and toolGauges_. Each kind needs its row in the table, because a kind
    // without one would leave null entries there.
    DefenceUpgrade::ToolKind kind;
    // A member pointer rather than a callback, so that the table can be constexpr; buildInnSigns
    // binds it to the layer.
    void (GameLayer::*tap)();
    const char* picture;
    // Shared by the button and its gauge, which are made in different methods and must stay in
    // line.
    float x;
    float gaugeY;
};
// In the order the bar's menu holds them.
constexpr ToolButton kToolButtons[DefenceUpgrade::kToolKindCount] = {
    {DefenceUpgrade::kDoor, &GameLayer::tapRecovery, "p_door.png", 40.0f, 0.0f},
    {DefenceUpgrade::kMagician, &GameLayer::tapMagician, "p_mahou.png", 520.0f, 5.0f},
    {DefenceUpgrade::kSoldier, &GameLayer::tapWarrior, "p_senshi.png", 440.0f, 5.0f},
    {DefenceUpgrade::kSummon, &GameLayer::tapSummon, "p_shoukan.png", 120.0f, 5.0f},
    {DefenceUpgrade::kCannon, &GameLayer::tapCannon, "p_taiho.png", 200.0f, 5.0f},
    {DefenceUpgrade::kTrap, &GameLayer::tapTrap, "p_torabasami_1.png", 600.0f, 5.0f},
};
constexpr float kToolButtonY = 40.0f;

// Rooms 0-3 are the left column, 4-7 the right; floor = room mod 4, top floor first.
constexpr int kRoomsPerColumn = 4;
constexpr float kLeftDoorX = 40.0f;
constexpr float kRightDoorX = 600.0f;
constexpr float kTopDoorY = 600.0f;
constexpr float kFloorHeight = 160.0f;

// Door colour plates by the unit kind of a lodging party's leader.
struct DoorColour {
    // Matched against the saved kind of the party's leader; a kind that is in neither table gives
    // no colour.
    std::int32_t kind;
    std::int32_t colour;  // "door_color%d.png"
};
// Looked up when the party's first front slot is filled. Kinds 0, 21 and 22 share colour 0.
constexpr DoorColour kFrontRowColours[] = {{0, 0},   {2, 1},  {4, 2},  {6, 3},  {18, 9},
                                           {19, 10}, {21, 0}, {22, 0}, {23, 11}};
// Consulted only when that front slot is empty. A kind listed here but standing in front, such as
// 7, therefore leaves the door unmarked.
constexpr DoorColour kBackRowColours[] = {{7, 4}, {9, 5}, {10, 6}, {11, 7}, {16, 8}, {24, 12}};

bool isLeftRoom(int room)
{
    return room < kRoomsPerColumn;
}

// Room 6 is on floor 6 mod 4 = 2 and lies at 600 - 2 * 160 = 280, level with room 2 on the other
// side.
float floorY(int room)
{
    return kTopDoorY - kFloorHeight * static_cast<float>(room % kRoomsPerColumn);
}

// Door items, door plates and sortie chips share the door positions (stage space).
engine::Vec2 doorPosition(int room)
{
    return {isLeftRoom(room) ? kLeftDoorX : kRightDoorX, floorY(room)};
}

// Where a placed warrior or magician may stand for member slot m of room j: two columns beside
// the room's door, the back row (members 2 and 3) farther from the corridor.
engine::Vec2 assistPosition(int room, int member)
{
    constexpr float kLeftFront = 200.0f;
    constexpr float kLeftBack = 120.0f;
    constexpr float kRightFront = 440.0f;
    constexpr float kRightBack = 520.0f;
    constexpr float kUpperRow = 80.0f;
    // Going round the four slots: 0 is front and lower, 1 front and upper, 2 back and upper, 3
    // back and lower. Room 5, member 2 gives the right back column, x = 520, and y = 440 + 80 =
    // 520.
    const bool front = member < 2;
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
    // Member 0 stands nearest to the screen edge and later members farther out. In room 1, member
    // 2 waits at x = -40 - 160 = -200; in room 5 the same slot waits at 680 + 160 = 840. Both have
    // y = 440.
    const float offset = kSpacing * static_cast<float>(member);
    return {isLeftRoom(room) ? kLeftNearest - offset : kRightNearest + offset, floorY(room)};
}

// A button alone in its own menu.
engine::MenuItem* placeLoneButton(engine::Node* parent, const char* file, engine::Vec2 position,
                                  int z, engine::MenuItem::Callback callback)
{
    // On a missing picture nothing is added to the parent and the caller gets null. The menu
    // around the button is always placed visible, so a caller that wants to hide the button hides
    // the returned item.
    engine::MenuItem* item = pictureButton(file, std::move(callback));
    if (item == nullptr) {
        return nullptr;
    }
    item->setPosition(position);
    placeMenu(parent, engine::Menu::create(item), kMainMenuPriority, z, true);
    return item;
}

// An adventurer figure on the stage, hidden until a phase dresses and places it.
BattleCharacter* placeFigure(engine::Node* parent, std::int32_t kind, int z)
{
    return place(parent, BattleCharacter::create(kind, kFigureLevel), kOrigin, z, false);
}

bool placeFigures(engine::Node* parent, std::int32_t kind, int count, int z,
                  std::vector<engine::RefPtr<BattleCharacter>>& figures)
{
    // Stops at the first failure. Figures already made stay in the vector, so a caller has to go
    // by the result and not by whether the vector is empty.
    for (int i = 0; i < count; ++i) {
        BattleCharacter* figure = placeFigure(parent, kind, z);
        if (figure == nullptr) {
            return false;
        }
        figures.emplace_back(figure);
    }
    return true;
}

}  // namespace

GameLayer::GameLayer() = default;

GameLayer::~GameLayer() = default;

// Runs the build steps in order and gives up at the first that fails. The steps depend on one
// another: buildInnFigures makes the stage that nearly everything after it is placed on and needs
// the exchange window from buildWindows, and buildDefences fills the gauge list that buildInnSigns
// has sized.
bool GameLayer::buildScreen()
{
    // The catchers and dialogs lie over one another by touch priority and, at equal priority,
    // by the order their menus were made: this order is part of how the screen answers taps.
    if (!buildWindows() || !buildTitleGroup()) {
        return false;
    }
    Setting* setting = Setting::sharedInstance();
    // On the first start there is no game to go on with, so the continue button is hidden. The
    // flag is cleared at once, and the next start shows the button. This has to follow
    // buildTitleGroup, which makes the button.
    if (setting->isFirstPlay()) {
        setting->saveFirstPlayFlag(false);
        continueButton_->setVisible(false);
    }
    RootViewManager::recordClearTime(kNoClearTime);
    RootViewManager::recordClearTimeHardMode(kNoClearTime);
    RootViewManager::recordClearTimeChaosMode(kNoClearTime);
    if (!buildTopCatchers() || !buildInnFigures()) {
        return false;
    }
    messageTime_ = 1.2f;
    // Returns nothing, so a failure shows only as a count that falls short of kGuestFighterCount,
    // tested in the next condition.
    generateBattleCustomer();
    if (static_cast<int>(battleCustomers_.size()) != kGuestFighterCount || !buildInnSigns() ||
        !buildDoors() || !buildRooms() || !buildReceptionFigures()) {
        return false;
    }
    battleIdle_ = true;
    battlePaused_ = false;
    // Evaluated left to right: the battle-end catcher from buildBattleMarkers is made before the
    // menus of buildBattleEnd, which have the same touch priority.
    return buildDefences() && buildBattleMarkers() && buildBattleEnd();
}

bool GameLayer::buildWindows()
{
    tutorialWindow_ = place(this, TutorialWindow::create(), kTutorialPosition, kWindowZ, false);
    // Taken by reference so that the assignment fills the layer's own array.
    for (auto& fingertip : fingertips_) {
        fingertip = place(this, Fingertip::create(), kTutorialPosition, kWindowZ, false);
    }
    breakfastMenu_ = place(this, BreakfastMenu::create(), kCentreWindowPosition, kWindowZ, false);
    itemWindow_ = place(this, ItemWindow::create(), kCentreWindowPosition, kWindowZ, false);
    monsterList_ = place(this, MonsterList::create(), kCentreWindowPosition, kWindowZ, false);
    unitList_ = place(this, UnitList::create(), kCentreWindowPosition, kWindowZ, false);
    exchangeWindow_ = place(this, ExchangeWindow::create(), kCentreWindowPosition, kWindowZ, false);
    hawkerWindow_ = place(this, HawkerWindow::create(), kCentreWindowPosition, kWindowZ, false);
    // Checked together once the windows have been tried, and before the first of them is used
    // below. The fingertips are named by index, so a longer array needs its new entries added
    // here.
    if (!tutorialWindow_ || !fingertips_[0] || !fingertips_[1] || !breakfastMenu_ || !itemWindow_ ||
        !monsterList_ || !unitList_ || !exchangeWindow_ || !hawkerWindow_) {
        return false;
    }
    // The tutorial window moves the pointing hand through this callback instead of knowing the
    // fingertips. It captures the layer, which is also the window's parent.
    tutorialWindow_->setFingertipControl([this](int position) { fingertipControl(position); });
    return true;
}

bool GameLayer::buildTitleGroup()
{
    // Placed visible at z 64, above the windows at 44, so the title covers the whole screen at the
    // start. The panel, buttons and highlights are its children and disappear with it.
    titlePicture_ = placeCornerSprite(this, "title.png", kOrigin, kTitleZ, true);
    if (titlePicture_ == nullptr) {
        return false;
    }
    storyPanel_ =
        placeSprite(titlePicture_, "story_1.png", kStoryPanelPosition, kStoryPanelZ, false);

    continueButton_ = pictureButton("w_continue.png", [this](engine::Ref*) { tapBeforeResume(); });
    // Indexed by level together with kLevelButtonX and the picture number, which counts from 1:
    // level 0 is normal, mode_1.png, at x = 120. A change of order has to be made in all three.
    const engine::MenuItem::Callback levelTaps[kLevelCount] = {
        [this](engine::Ref*) { tapLevelNormal(); },
        [this](engine::Ref*) { tapLevelHard(); },
        [this](engine::Ref*) { tapLevelChaos(); },
    };
    for (int level = 0; level < kLevelCount; ++level) {
        levelButtons_[level] =
            pictureButton(numberedPicture("mode_%d.png", level + 1), levelTaps[level]);
        // A missing picture is only skipped here; the joint check after the loop turns it into a
        // failure.
        if (levelButtons_[level] != nullptr) {
            levelButtons_[level]->setPosition(kLevelButtonX[level], kLevelButtonY);
        }
    }
    startButton_ = pictureButton("start.png", [this](engine::Ref*) { tapBeforeResume(); });
    // Last in the menu, so every button above it is served first.
    engine::MenuItem* openingCatcher = fullScreenItem([this](engine::Ref*) { tapOpening(); });
    if (storyPanel_ == nullptr || continueButton_ == nullptr || levelButtons_[0] == nullptr ||
        levelButtons_[1] == nullptr || levelButtons_[2] == nullptr || startButton_ == nullptr ||
        openingCatcher == nullptr) {
        return false;
    }
    continueButton_->setPosition(kContinuePosition);
    startButton_->setPosition(kStartPosition);
    // The order of the arguments is the order in which overlapping items are served, so the
    // full-screen item must stay at the end or it would take the taps meant for the buttons.
    placeMenu(
        titlePicture_,
        engine::Menu::create(continueButton_.get(), levelButtons_[0].get(), levelButtons_[1].get(),
                             levelButtons_[2].get(), startButton_.get(), openingCatcher),
        kMainMenuPriority, kTitleMenuZ, true);

    // Runs after the menu is complete because each highlight copies the position of its button.
    // The pictures are mode_1b.png to mode_3b.png, hidden until a level is chosen.
    for (int level = 0; level < kLevelCount; ++level) {
        levelHighlights_[level] =
            placeSprite(titlePicture_, numberedPicture("mode_%db.png", level + 1),
                        levelButtons_[level]->getPosition(), kHighlightZ, false);
        if (levelHighlights_[level] == nullptr) {
            return false;
        }
    }
    return true;
}

bool GameLayer::buildTopCatchers()
{
    // The story catcher has the story's pages to turn; the empty catcher only swallows taps.
    storyCatcher_ = placeCatcher(this, kTopCatcherPriority, kWindowZ, nullptr);
    // The three catchers share one priority, ahead of the main menus at -129, so the order in
    // which they are made decides between them. None is given an action here.
    emptyCatcher_ = placeCatcher(this, kTopCatcherPriority, kCatcherZ, nullptr);
    gameOverCatcher_ = placeCatcher(this, kTopCatcherPriority, kCatcherZ, nullptr);
    return storyCatcher_ && emptyCatcher_ && gameOverCatcher_;
}

bool GameLayer::buildInnFigures()
{
    // Made before the other figures because they are placed on it: its children scroll with it,
    // while windows and counters on the layer stay where they are.
    stage_ = place(this, Stage::create(), kStagePosition, kStageZ, true);
    if (stage_ == nullptr) {
        return false;
    }
    torii_ = place(stage_, Torii::create(), engine::Vec2(Torii::kX, Torii::kY), kToriiZ, true);

    goldWindow_ = place(this, GoldWindow::create(), kGoldWindowPosition, kCounterZ, true);
    dayWindow_ = place(this, DayWindow::create(), kDayWindowPosition, kCounterZ, true);
    waveWindow_ = place(this, WaveWindow::create(), kWaveWindowPosition, kCounterZ, true);
    if (torii_ == nullptr || goldWindow_ == nullptr || dayWindow_ == nullptr ||
        waveWindow_ == nullptr) {
        return false;
    }
    // Needs the window from buildWindows and the counter that has just been checked, so it cannot
    // move up into either place.
    exchangeWindow_->setGoldCounter(goldWindow_);

    owner_ = place(stage_, Owner::create(), kOwnerPosition, kInnFigureZ, false);
    if (owner_ == nullptr) {
        return false;
    }
    // Gives the owner a first pose; the figure itself remains hidden.
    owner_->leftStand();

    friendMessage_ = placeSprite(this, "w_friend.png", kCentreWindowPosition, kWindowZ, false);
    quitMessage_ = placeSprite(this, "w_quit.png", kCentreWindowPosition, kWindowZ, false);
    gameOverWindow_ = placeSprite(this, "w_gameover.png", kCentreWindowPosition, kWindowZ, false);
    storyMessage_ = placeSprite(this, "story_1_1.png", kStoryMessagePosition, kWindowZ, false);
    // The only picture of this group on the stage, so it scrolls with the inn; the messages above
    // belong to the layer and keep their place.
    voicePicture_ = placeSprite(stage_, "voice.png", kVoicePosition, kInnFigureZ, false);
    return friendMessage_ && quitMessage_ && gameOverWindow_ && storyMessage_ && voicePicture_;
}

// Fills battleCustomers_ room by room, so the fighter of a member slot is at kMemberCount * room +
// member, the same number the assist points carry as their tag. Needs stage_.
void GameLayer::generateBattleCustomer()
{
    battleCustomers_.clear();
    for (int room = 0; room < kRoomCount; ++room) {
        for (int member = 0; member < kMemberCount; ++member) {
            BattleCharacter* fighter = placeFigure(stage_, kEmptyMemberKind, kGuestFighterZ);
            if (fighter == nullptr) {
                // Leaves the list short, which is what buildScreen looks for.
                return;
            }
            // Fighters of the left rooms wait beyond the left edge and face right, the others the
            // reverse, so both look towards the corridor.
            if (isLeftRoom(room)) {
                fighter->rightStand();
            } else {
                fighter->leftStand();
            }
            fighter->setPosition(guestWaitingPosition(room, member));
            battleCustomers_.emplace_back(fighter);
        }
    }
}

// Besides the signs this step makes the shades, the night skies, the upgrade dialog, the living
// quarters and the command bar. toolGauges_ is only sized here; its entries stay null until
// buildDefences.
bool GameLayer::buildInnSigns()
{
    guestListButton_ = placeLoneButton(stage_, "b_empty.png", kGuestListPosition, kSignZ,
                                       [this](engine::Ref*) { tapCustomerList(); });
    if (guestListButton_ == nullptr) {
        return false;
    }
    // Only the list button is enlarged; boardButton_ below calls the same handler and keeps its
    // size.
    guestListButton_->setScale(kGuestListScale);

    fadeCurtain_ = placeCornerSprite(this, "black_bg.png", kOrigin, kCurtainZ, false);
    houseShade_ = placeCornerSprite(stage_, "black_house.png", kHouseShadePosition, kShadeZ, false);
    // Placed visible, unlike houseShade_, because the stage starts in the inn view with the living
    // quarters shaded. Both shades are children of the stage and travel with the parts they cover,
    // while the curtain on the layer stays over the screen.
    livingShade_ = placeCornerSprite(stage_, "black_room.png", kLivingShadePosition, kShadeZ, true);
    if (fadeCurtain_ == nullptr || houseShade_ == nullptr || livingShade_ == nullptr) {
        return false;
    }
    fadeCurtain_->setScale(kFullScreenScale);
    livingShade_->setScale(kLivingShadeScale);
    // The sky pictures count from 0, bg_night_0.png first, unlike the door pictures, which count
    // from 1.
    for (int sky = 0; sky < static_cast<int>(nightSkies_.size()); ++sky) {
        nightSkies_[sky] =
            placeCornerSprite(stage_, numberedPicture("bg_night_%d.png", sky).c_str(),
                              kNightSkyPosition, kNightSkyZ, false);
        if (nightSkies_[sky] == nullptr) {
            return false;
        }
    }

    if (!buildUpgradeDialog()) {
        return false;
    }
    openButton_ = placeLoneButton(stage_, "w_open.png", kDoorSignPosition, kInnButtonZ,
                                  [this](engine::Ref*) { tapOpenYes(); });
    closeButton_ = placeLoneButton(stage_, "w_close.png", kDoorSignPosition, kInnButtonZ,
                                   [this](engine::Ref*) { tapCloseYes(); });
    boardButton_ = placeLoneButton(stage_, "w_list.png", kBoardButtonPosition, kSignZ,
                                   [this](engine::Ref*) { tapCustomerList(); });
    if (openButton_ == nullptr || closeButton_ == nullptr || boardButton_ == nullptr) {
        return false;
    }
    // The two signs hang in the same place, so only one may be visible at a time. startPrepareFase
    // shows the open one.
    openButton_->setVisible(false);
    closeButton_->setVisible(false);

    if (!buildLivingQuarters()) {
        return false;
    }
    // Sized in advance because the bar's order differs from the order of the tool kinds: entries
    // are written by kind, not appended.
    toolItems_.assign(DefenceUpgrade::kToolKindCount, nullptr);
    toolGauges_.assign(DefenceUpgrade::kToolKindCount, nullptr);
    engine::Menu* tools = engine::Menu::create();
    for (const ToolButton& tool : kToolButtons) {
        // The handler is copied into the callback, so each button keeps its own after the loop has
        // moved on.
        engine::MenuItem* item =
            pictureButton(tool.picture, [this, tap = tool.tap](engine::Ref*) { (this->*tap)(); });
        if (item == nullptr) {
            return false;
        }
        item->setPosition(tool.x, kToolButtonY);
        tools->addChild(item);
        toolItems_[tool.kind] = item;
    }
    // Kept at the default priority, like the doors, so that controls at kMainMenuPriority are
    // served before the command bar.
    toolsMenu_ = placeMenu(stage_, tools, engine::Menu::kDefaultTouchPriority, kInnMenuZ, true);
    return true;
}

bool GameLayer::buildDoors()
{
    // Made without an action, so a tap on it does nothing as built; the main door beside it calls
    // tapDoorMain.
    outerDoor_ = pictureButton("door_a.png", nullptr);
    mainDoor_ = pictureButton("door_b.png", [this](engine::Ref*) { tapDoorMain(); });
    if (outerDoor_ == nullptr || mainDoor_ == nullptr) {
        return false;
    }
    outerDoor_->setPosition(kOuterDoorPosition);
    mainDoor_->setPosition(kMainDoorPosition);
    // Entry n belongs to room n, counted from 0, while the handler names count from 1. Each room
    // needs an entry, since a shorter list would be filled up with null pointers.
    static constexpr void (GameLayer::*kDoorTaps[kRoomCount])() = {
        &GameLayer::tapDoor1, &GameLayer::tapDoor2, &GameLayer::tapDoor3, &GameLayer::tapDoor4,
        &GameLayer::tapDoor5, &GameLayer::tapDoor6, &GameLayer::tapDoor7, &GameLayer::tapDoor8,
    };
    engine::Menu* doors = engine::Menu::create(outerDoor_.get(), mainDoor_.get());
    for (int room = 0; room < kRoomCount; ++room) {
        engine::MenuItem* door =
            pictureButton(numberedPicture("door_%d.png", room + 1),
                          [this, tap = kDoorTaps[room]](engine::Ref*) { (this->*tap)(); });
        if (door == nullptr) {
            return false;
        }
        door->setPosition(doorPosition(room));
        doors->addChild(door);
        // Appended in room order; the colour marks below use the same index to find their parent
        // door.
        doorItems_.emplace_back(door);
    }
    placeMenu(stage_, doors, engine::Menu::kDefaultTouchPriority, kInnMenuZ, true);

    // Separate from the door items and at the same positions, but on a higher layer, so a visible
    // plate is drawn over its door.
    for (int room = 0; room < kRoomCount; ++room) {
        engine::Sprite* plate = placeSprite(stage_, numberedPicture("door_%dp.png", room + 1),
                                            doorPosition(room), kDoorPlateZ, false);
        if (plate == nullptr) {
            return false;
        }
        doorPlates_.emplace_back(plate);
    }
    for (int room = 0; room < kRoomCount; ++room) {
        // A child of the door item, so its position is relative to the door and it is hidden
        // whenever the door is. The room number in the picture name only supplies a first texture;
        // changeDoorColor replaces it or hides the mark straight away.
        engine::Sprite* mark =
            placeSprite(doorItems_[room], numberedPicture("door_color%d.png", room),
                        kDoorColorPosition, kDoorColorZ, false);
        if (mark == nullptr) {
            return false;
        }
        // Must come before changeDoorColor, which looks the mark up in this list by room.
        doorColorMarks_.emplace_back(mark);
        changeDoorColor(room);
    }

    // The menu is placed visible but starts empty, and its chips are hidden one by one, so a phase
    // can show the chip of a single room.
    chipMenu_ = placeMenu(stage_, engine::Menu::create(), engine::Menu::kDefaultTouchPriority,
                          kChipZ, true);
    for (int room = 0; room < kRoomCount; ++room) {
        engine::MenuItem* chip = pictureButton("c_1.png", nullptr);
        if (chip == nullptr) {
            return false;
        }
        chip->setPosition(doorPosition(room));
        chip->setVisible(false);
        chipMenu_->addChild(chip);
        chipItems_.emplace_back(chip);
    }
    // Its priority of -127 puts it behind the buttons at -129, so it receives the taps they have
    // not taken.
    battleCatcher_ = placeCatcher(stage_, kBattleCatcherPriority, kBattleCatcherZ, nullptr);
    return battleCatcher_ != nullptr;
}

bool GameLayer::buildRooms()
{
    static constexpr void (GameLayer::*kRoomDoorTaps[kRoomCount])() = {
        &GameLayer::tapRoom1Door, &GameLayer::tapRoom2Door, &GameLayer::tapRoom3Door,
        &GameLayer::tapRoom4Door, &GameLayer::tapRoom5Door, &GameLayer::tapRoom6Door,
        &GameLayer::tapRoom7Door, &GameLayer::tapRoom8Door,
    };
    // Makes the views in room order, since startPrepareFase and tapRoomDoor find them in rooms_ by
    // room number. They are all placed at the origin and hidden, and share the layer's z, so one
    // is meant to be open at a time.
    for (int room = 0; room < kRoomCount; ++room) {
        Room* view = place(this, Room::create(room), kOrigin, kRoomZ, false);
        if (view == nullptr) {
            return false;
        }
        // The room gets the layer itself for its tutorial calls. The layer is its parent.
        view->setTutorial(this);
        engine::MenuItem* door =
            pictureButton(numberedPicture("door_b%d.png", room + 1),
                          [this, tap = kRoomDoorTaps[room]](engine::Ref*) { (this->*tap)(); });
        if (door == nullptr) {
            return false;
        }
        door->setPosition(kRoomDoorPosition);
        // The door's menu is a child of the room view, so the way out is shown and hidden with the
        // view and needs no handling of its own.
        placeMenu(view, engine::Menu::create(door), engine::Menu::kDefaultTouchPriority, kRoomDoorZ,
                  true);
        rooms_.emplace_back(view);
    }
    return true;
}

// Makes one arriving figure for each member slot, the guest board with its refuse button, and a
// single visitor. The arriving party has z 0, behind the rest of the inn's figures.
bool GameLayer::buildReceptionFigures()
{
    if (!placeFigures(stage_, kArrivingKind, kMemberCount, kArrivingPartyZ, arrivingParty_)) {
        return false;
    }
    customerBoard_ = place(stage_, CustomerBoard::create(), kBoardPosition, kBoardZ, false);
    refuseButton_ = pictureButton("w_refuse.png", nullptr);
    if (customerBoard_ == nullptr || refuseButton_ == nullptr) {
        return false;
    }
    // Relative to the board, which is the parent of the button's menu, so the button can only be
    // seen while the board is visible.
    refuseButton_->setPosition(kRefusePosition);
    // Hidden separately from the board: showing the board alone does not offer the refusal, a
    // phase must show the button as well.
    refuseButton_->setVisible(false);
    // Over the outer door, which the refuse button overlaps: served before the doors menu.
    placeMenu(customerBoard_, engine::Menu::create(refuseButton_.get()), kMainMenuPriority,
              kRefuseMenuZ, true);
    visitor_ = placeFigure(stage_, kVisitorKind, kVisitorZ);
    return visitor_ != nullptr;
}

// Makes the battle's defenders, weapons, gauges and fighter pools hidden on the stage, so that a
// battle need not create them.
bool GameLayer::buildDefences()
{
    // A second board of the same class and at the same place as customerBoard_, kept apart so that
    // battle and reception do not share one board's contents.
    battleCustomBoard_ = place(stage_, CustomerBoard::create(), kBoardPosition, kBoardZ, false);
    cannon_ =
        place(stage_, Cannon::create(), engine::Vec2(Cannon::kX, Cannon::kY), kInnFigureZ, false);
    bullet_ = place(stage_, Bullet::create(), engine::Vec2(Bullet::kLaunchX, Bullet::kLaunchY),
                    kBulletZ, false);
    wife_ = place(stage_, Wife::create(), kFamilyPosition, kInnFigureZ, false);
    son_ = place(stage_, Son::create(), kFamilyPosition, kInnFigureZ, false);
    summon_ = place(stage_, Summon::create(), engine::Vec2(Summon::kLaunchX, Summon::kLaunchY),
                    kSummonZ, false);
    trap_ = place(stage_, Trap::create(), engine::Vec2(Trap::kX, Trap::kLowestY), kTrapZ, false);
    // The pieces are only checked here, after the last of them has been tried; none is used before
    // this point.
    if (!battleCustomBoard_ || !cannon_ || !bullet_ || !wife_ || !son_ || !summon_ || !trap_) {
        return false;
    }
    // Walks the same table as the command bar, so a gauge always has the x of its button. It
    // writes by kind into the list that buildInnSigns sized, which therefore has to run first.
    for (const ToolButton& tool : kToolButtons) {
        engine::Sprite* gauge = engine::Sprite::create("tool_gauge.png");
        if (gauge == nullptr) {
            return false;
        }
        gauge->setAnchorPoint(kToolGaugeAnchor);
        // Placed on the stage and not inside the button's menu, so hiding the menu does not hide
        // the gauges; startPrepareFase hides them one by one.
        toolGauges_[tool.kind] =
            place(stage_, gauge, engine::Vec2(tool.x, tool.gaugeY), kToolGaugeZ, false);
    }
    // fighterPoolSize_ has to hold its value before the screen is built, as it decides how many
    // fighters each pool gets. The two pools differ only in the unit kind they are made with.
    return placeFigures(stage_, kPoolAKind, fighterPoolSize_, kFighterPoolZ, fighterPoolA_) &&
           placeFigures(stage_, kPoolBKind, fighterPoolSize_, kFighterPoolZ, fighterPoolB_);
}

bool GameLayer::buildBattleMarkers()
{
    shortageMessage_ = placeSprite(this, "w_shortage.png", kUpgradePosition, kShortageZ, false);
    if (shortageMessage_ == nullptr) {
        return false;
    }

    // Visible but empty at first; the markers inside are hidden one by one.
    trapPositionMenu_ = placeMenu(stage_, engine::Menu::create(),
                                  engine::Menu::kDefaultTouchPriority, kMarkerZ, true);
    for (int position = 0; position < Trap::kPositionCount; ++position) {
        engine::MenuItem* marker = pictureButton("trap_position.png", nullptr);
        if (marker == nullptr) {
            return false;
        }
        marker->setPosition(kTrapPositionX, kTrapPositionLowestY +
                                                kTrapPositionStep * static_cast<float>(position));
        marker->setVisible(false);
        trapPositionMenu_->addChild(marker);
        // Appended from the lowest position upwards, so the index in the list is the trap
        // position.
        trapPositions_.emplace_back(marker);
    }

    // Each bar over its frame, both anchored at their left end.
    struct DoorGauge {
        // References to the layer's members, so that the loop below fills those members and not
        // copies of them.
        engine::RefPtr<engine::Sprite>& bar;
        engine::RefPtr<engine::Sprite>& frame;
        engine::Vec2 position;
    };
    const DoorGauge gauges[] = {
        {mainDoorGauge_, mainDoorGaugeFrame_, kMainDoorGaugePosition},
        {outerDoorGauge_, outerDoorGaugeFrame_, kOuterDoorGaugePosition},
    };
    for (const DoorGauge& gauge : gauges) {
        gauge.bar = engine::Sprite::create("gauge_1.png");
        gauge.frame = engine::Sprite::create("gauge_2.png");
        if (gauge.bar == nullptr || gauge.frame == nullptr) {
            return false;
        }
        // Set on both before they are placed, so that shortening the bar leaves its left end level
        // with the frame's.
        gauge.bar->setAnchorPoint(kDoorGaugeAnchor);
        gauge.frame->setAnchorPoint(kDoorGaugeAnchor);
        // The bars and frames are placed visible and stay so until startPrepareFase hides them for
        // the day.
        place(stage_, gauge.bar.get(), gauge.position, kDoorGaugeZ, true);
        place(stage_, gauge.frame.get(), gauge.position, kDoorGaugeFrameZ, true);
    }

    assistPointMenu_ = placeMenu(stage_, engine::Menu::create(),
                                 engine::Menu::kDefaultTouchPriority, kMarkerZ, true);
    for (int room = 0; room < kRoomCount; ++room) {
        for (int member = 0; member < kMemberCount; ++member) {
            engine::MenuItem* point = pictureButton("unit_point.png", nullptr);
            if (point == nullptr) {
                return false;
            }
            point->setPosition(assistPosition(room, member));
            // One number for room and slot: dividing by kMemberCount gives the room, the remainder
            // the slot. With four slots a room, room 2 and slot 3 make 4 * 2 + 3 = 11. It is also
            // the point's index in assistPoints_.
            point->setTag(kMemberCount * room + member);
            point->setVisible(false);
            assistPointMenu_->addChild(point);
            assistPoints_.emplace_back(point);
        }
    }
    // Has the same priority as the pause and battle-end menus, so only the order of making
    // separates it from them; it must stay ahead of buildBattleEnd.
    battleEndCatcher_ = placeCatcher(this, kMainMenuPriority, kCatcherZ, nullptr);
    return battleEndCatcher_ != nullptr;
}

// Makes the pause controls and what is shown when a battle is over. The battle-end buttons sit in
// one menu that is hidden as a whole, while the banners and the reward window are shown
// independently of it.
bool GameLayer::buildBattleEnd()
{
    pauseButton_ = pictureButton("b_pause.png", [this](engine::Ref*) { tapPauseBattle(); });
    restartButton_ = pictureButton("b_restart.png", [this](engine::Ref*) { tapRestartBattle(); });
    if (pauseButton_ == nullptr || restartButton_ == nullptr) {
        return false;
    }
    pauseButton_->setPosition(kPauseButtonPosition);
    // Pause and restart occupy the same spot, so a phase must show only one of them. Neither is
    // hidden here; startPrepareFase hides both.
    restartButton_->setPosition(kPauseButtonPosition);
    placeMenu(this, engine::Menu::create(pauseButton_.get(), restartButton_.get()),
              kMainMenuPriority, kPauseMenuZ, true);

    stageSelectWindow_ =
        place(this, StageSelectWindow::create(), kStageSelectPosition, kWindowZ, false);
    if (stageSelectWindow_ == nullptr) {
        return false;
    }

    // The badges only mark the rewards: a tap on one is swallowed and does nothing.
    shareBadge_ = pictureButton("get100.png", nullptr);
    reviewBadge_ = pictureButton("get500.png", nullptr);
    // Made without an action, like nextDayButton_ below; the review and tweet buttons have theirs
    // from the start.
    stageSelectButton_ = pictureButton("w_stageselect.png", nullptr);
    reviewButton_ = pictureButton("w_review.png", [this](engine::Ref*) { tapReview(); });
    tweetButton_ = pictureButton("w_twitter.png", [this](engine::Ref*) { tapTweet(); });
    nextDayButton_ = pictureButton("w_next.png", nullptr);
    if (!shareBadge_ || !reviewBadge_ || !stageSelectButton_ || !reviewButton_ || !tweetButton_ ||
        !nextDayButton_) {
        return false;
    }
    shareBadge_->setPosition(kShareBadgePosition);
    // Hidden individually, since showing the battle-end menu would otherwise show the badges along
    // with the buttons.
    shareBadge_->setVisible(false);
    reviewBadge_->setPosition(kReviewBadgePosition);
    reviewBadge_->setVisible(false);
    stageSelectButton_->setPosition(kStageSelectButtonPosition);
    reviewButton_->setPosition(kReviewButtonPosition);
    tweetButton_->setPosition(kTweetButtonPosition);
    nextDayButton_->setPosition(kNextDayButtonPosition);
    // Placed hidden as a whole. The four buttons inside remain visible in themselves and so appear
    // as soon as the menu is shown.
    battleEndMenu_ = placeMenu(
        this,
        engine::Menu::create(shareBadge_.get(), reviewBadge_.get(), stageSelectButton_.get(),
                             reviewButton_.get(), tweetButton_.get(), nextDayButton_.get()),
        kMainMenuPriority, kBattleEndMenuZ, false);

    // Shares its position with the defeat banner, as a battle ends in one or the other.
    stageClearBanner_ = placeSprite(this, "stageclear.png", kBannerPosition, kWindowZ, false);
    defeatBanner_ = placeSprite(this, "youlose.png", kBannerPosition, kWindowZ, false);
    // Lies in the same place as the reward window, so the two are not meant to be shown together.
    itemGetBanner_ = placeSprite(this, "w_get_01.png", kRewardPosition, kWindowZ, false);
    rewardWindow_ = place(this, RewardWindow::create(), kRewardPosition, kWindowZ, false);
    return stageClearBanner_ && defeatBanner_ && itemGetBanner_ && rewardWindow_;
}

// Derives the mark from the saved reservation each time and keeps no colour of its own, so it can
// be called again whenever a room's party changes.
void GameLayer::changeDoorColor(int room)
{
    engine::Sprite* mark = doorColorMarks_.at(room).get();
    // Hidden first, so that the early returns below, for no party, no matching kind or no picture,
    // leave the door unmarked instead of showing an old colour.
    mark->setVisible(false);
    const Setting* setting = Setting::sharedInstance();
    const std::int32_t party = setting->loadRoomReserve(room);
    if (party == Setting::kNoParty) {
        return;
    }
    // The party's leading member, the front row's first or else the back row's first, chooses
    // the colour; other unit kinds leave the door unmarked.
    const std::int32_t front = setting->loadPartyMember(party, 0);
    const std::int32_t back = setting->loadPartyMember(party, 2);
    const DoorColour* first = kFrontRowColours;
    const DoorColour* last = kFrontRowColours + std::size(kFrontRowColours);
    std::int32_t leader = front;
    // Only an empty front slot sends the search to the back row. With front 20 and back 9 the
    // colour is 5, door_color5.png. With both slots 20 the back table has no match and the door
    // stays unmarked.
    if (front == kEmptyMemberKind) {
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
    // A missing picture is only logged: the door merely lacks its colour and the game goes on.
    if (texture == nullptr) {
        engine::Log::warn("daycycle", "door colour picture %d missing", found->colour);
        return;
    }
    mark->setTexture(texture);
    mark->setVisible(true);
}

// Hides the marks without touching the saved reservations, so calling changeDoorColor for a room
// that is still reserved brings its mark back.
void GameLayer::eraseDoorColor()
{
    for (const auto& mark : doorColorMarks_) {
        mark->setVisible(false);
    }
}
