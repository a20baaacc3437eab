// The innkeeper's living quarters below the inn and the upgrade dialog of the preparation: the
// living furniture and its grade, the windows the living quarters lead to, and the purchase of
// the living grade and of the six defences' levels.
#include <cassert>
#include <cstdio>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "engine/input/MenuItemImage.h"
#include "engine/scene/Animation.h"
#include "engine/scene/SpriteFrame.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/daycycle/GameLayer.h"
#include "game/inn/BreakfastMenu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/MonsterList.h"
#include "game/story/UnitList.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ItemWindow.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/Stage.h"

namespace {

// A lower number is offered a touch earlier, so the dialog's -130 comes ahead of this -129 used by
// the living menu.
constexpr int kMainMenuPriority = -129;
constexpr int kYesNoPriority = -130;
// The stage's own buttons at -129 (open button, board, living furniture) register before the
// main layer's menus when the screen enters, so the catchers that make the dialog modal sit
// at the yes/no menu's priority; the yes/no menu, made first, still comes before them.
constexpr int kDialogCatcherPriority = -130;

// On the main layer.
constexpr int kUpgradeWindowZ = 10;
constexpr int kUpgradeDetailZ = 11;
constexpr int kDialogMenuZ = 10;
constexpr engine::Vec2 kUpgradeWindowPosition(320.0f, 600.0f);
// The two answers sit 100 to either side of the window's centre at x 320 and 140 below it, so
// moving the window means moving both of these too.
constexpr engine::Vec2 kYesPosition(220.0f, 460.0f);
constexpr engine::Vec2 kNoPosition(420.0f, 460.0f);

// On the stage, below the inn.
constexpr int kLivingFloorZ = 8;
// The steam's z of 10 lies above this 8, so the animated sprite is drawn over the kettle button
// that shares its position.
constexpr int kLivingMenuZ = 8;
constexpr int kKettleSteamZ = 10;
constexpr engine::Vec2 kLivingFloorPosition(320.0f, -280.0f);
constexpr engine::Vec2 kKettlePosition(120.0f, -40.0f);
constexpr float kSteamFrameTime = 0.4f;
constexpr float kSteamFrameSize = 80.0f;

// The living furniture's rectangles, as its pictures are cut.
constexpr float kTableSize = 160.0f;
constexpr float kDoubleBedSize = 160.0f;
// The child bed is half as wide as the double bed, so it has its own width and height, while the
// table and the double bed are square and need one size each.
constexpr float kChildBedWidth = 80.0f;
constexpr float kChildBedHeight = 160.0f;

// The living menu's items in menu order: the first one that contains a touch takes it.
struct LivingButton {
    const char* picture;
    engine::Vec2 position;
};
// The row number is the item's identity: the same index picks the callback in buildLivingQuarters
// and the slot in livingItems_, which setLivingItemPicture later addresses by LivingItem.
// Reordering rows means reordering the callbacks and the enum with them. The furniture starts with
// the pictures numbered 1, those of grade 0.
constexpr LivingButton kLivingButtons[GameLayer::kLivingItemCount] = {
    {"book.png", {200.0f, -40.0f}},         {"kama_1.png", kKettlePosition},
    {"takarabako_1.png", {440.0f, -40.0f}}, {"takarabako_2.png", {520.0f, -40.0f}},
    {"f_table_1.png", {320.0f, -240.0f}},   {"i_bed_1.png", {520.0f, -480.0f}},
    {"i_wbed_1.png", {160.0f, -480.0f}},    {"door_ranking.png", {40.0f, -200.0f}},
    {"door_wc.png", {600.0f, -200.0f}},
};

// The living grade can be raised while it is at most this.
constexpr std::int32_t kHighestUpgradableLivingGrade = 3;

using screenparts::numberedPicture;

// Joins the one-number version brought in above as an overload, for pictures with two numbers:
// "f_table_%d_%d.png" with 2 and 3 gives "f_table_2_3.png". The buffer holds 47 characters and the
// terminator; a longer name would be cut off.
std::string numberedPicture(const char* format, int first, int second)
{
    char name[48];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

// The number the living pictures carry: the living grade plus one.
int livingPictureNumber()
{
    return Setting::sharedInstance()->loadLivingInteriorGrade() + 1;
}

// Gives a sprite the whole of a picture; a missing picture keeps the old one (the texture
// cache has logged the name).
void showPicture(engine::Sprite* sprite, const char* file)
{
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        sprite->setTexture(texture);
    }
}

}  // namespace

// Places the floor, the steaming kettle and the menu of furniture buttons on the stage, which must
// already exist. It returns false as soon as a needed picture can't be loaded. The methods that
// change furniture pictures rely on the livingItems_ slots filled here.
bool GameLayer::buildLivingQuarters()
{
    livingFloor_ = screenparts::placeSprite(stage_, "i_floor_1.png", kLivingFloorPosition,
                                            kLivingFloorZ, true);
    if (livingFloor_ == nullptr) {
        return false;
    }

    // The result is checked only after the frames are built, but before the sprite is first used.
    kettleSteam_ = engine::Sprite::create("kama_2.png");
    engine::Animation* steam = engine::Animation::create();
    for (const char* file : {"kama_2.png", "kama_3.png"}) {
        engine::SpriteFrame* frame = engine::SpriteFrame::create(
            file, engine::Rect(0.0f, 0.0f, kSteamFrameSize, kSteamFrameSize));
        if (frame == nullptr) {
            return false;
        }
        steam->addSpriteFrame(frame);
    }
    if (kettleSteam_ == nullptr) {
        return false;
    }
    // Two frames of 0.4 seconds each make a puff cycle of 0.8 seconds, repeated forever.
    steam->setDelayPerUnit(kSteamFrameTime);
    kettleSteam_->setPosition(kKettlePosition);
    stage_->addChild(kettleSteam_, kKettleSteamZ);
    kettleSteam_->runAction(engine::RepeatForever::create(engine::Animate::create(steam)));

    // These callbacks follow the row order of kLivingButtons: the first row, the book, gets
    // tapBook, and the last, the door_wc.png door, gets tapOtherApps.
    const engine::MenuItem::Callback taps[kLivingItemCount] = {
        [this](engine::Ref*) { tapBook(); },        [this](engine::Ref*) { tapKettle(); },
        [this](engine::Ref*) { tapTreasure1(); },   [this](engine::Ref*) { tapTreasure2(); },
        [this](engine::Ref*) { tapLivingTable(); }, [this](engine::Ref*) { tapChildBed(); },
        [this](engine::Ref*) { tapDoubleBed(); },   [this](engine::Ref*) { tapRanking(); },
        [this](engine::Ref*) { tapOtherApps(); },
    };
    engine::Menu* livingMenu = engine::Menu::create();
    for (int i = 0; i < kLivingItemCount; ++i) {
        const LivingButton& button = kLivingButtons[i];
        engine::MenuItemImage* item = screenparts::pictureButton(button.picture, taps[i]);
        if (item == nullptr) {
            return false;
        }
        item->setPosition(button.position);
        livingMenu->addChild(item);
        livingItems_[i] = item;
    }
    screenparts::placeMenu(stage_, livingMenu, kMainMenuPriority, kLivingMenuZ, true);
    return true;
}

// Builds the parts of the dialog once; openUpgradeDialog then reuses them for each offer by
// changing the picture and choosing which parts are visible. False means that a picture or a
// catcher could not be made.
bool GameLayer::buildUpgradeDialog()
{
    upgradeWindow_ = screenparts::placeSprite(this, "w_sofa_1.png", kUpgradeWindowPosition,
                                              kUpgradeWindowZ, false);
    upgradeDetail_ = screenparts::placeSprite(this, "w_room_1b.png", kUpgradeWindowPosition,
                                              kUpgradeDetailZ, false);
    if (upgradeWindow_ == nullptr || upgradeDetail_ == nullptr) {
        return false;
    }

    engine::MenuItemImage* yes =
        screenparts::pictureButton("w_yes.png", [this](engine::Ref*) { tapYes(); });
    engine::MenuItemImage* no =
        screenparts::pictureButton("w_no.png", [this](engine::Ref*) { tapNo(); });
    if (yes == nullptr || no == nullptr) {
        return false;
    }
    yes->setPosition(kYesPosition);
    no->setPosition(kNoPosition);
    yesNoMenu_ = screenparts::placeMenu(this, engine::Menu::create(yes, no), kYesNoPriority,
                                        kDialogMenuZ, false);

    // The two catchers are alternatives. This one is shown when the next tap should close the
    // dialog, and the other while a yes or no is still awaited.
    reinforceCloseCatcher_ = screenparts::placeCatcher(
        this, kDialogCatcherPriority, kDialogMenuZ, [this](engine::Ref*) { tapReinforceClose(); });
    reinforceCatcher_ = screenparts::placeCatcher(this, kDialogCatcherPriority, kDialogMenuZ,
                                                  [this](engine::Ref*) { tapReinforceEntire(); });
    return reinforceCloseCatcher_ != nullptr && reinforceCatcher_ != nullptr;
}

// Changes the picture of a living button without rebuilding the menu. If the file can't be loaded,
// it returns before touching anything, so the button keeps its old picture and rectangle.
void GameLayer::setLivingItemPicture(LivingItem item, const char* file, float width, float height)
{
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture == nullptr) {
        return;
    }
    const engine::Rect rect(0.0f, 0.0f, width, height);
    engine::MenuItemSprite* button = livingItems_[item].get();
    // The normal and the selected image are separate sprites, so both are changed; otherwise the
    // old furniture would reappear while the button is pressed.
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        assert(sprite != nullptr && "the living furniture buttons are made of sprites");
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
}

// Redraws the table, both beds and the floor for the saved grade, so a new grade must be saved
// before this is called. It sets the plain table and double bed, replacing a breakfast, sword or
// morning picture; a caller that wants one of those must set it again afterwards.
void GameLayer::changeLivingInterior()
{
    const int number = livingPictureNumber();
    setLivingItemPicture(kLivingTable, numberedPicture("i_table_%d.png", number).c_str(),
                         kTableSize, kTableSize);
    setLivingItemPicture(kLivingChildBed, numberedPicture("i_bed_%d.png", number).c_str(),
                         kChildBedWidth, kChildBedHeight);
    setLivingItemPicture(kLivingDoubleBed, numberedPicture("i_wbed_%d.png", number).c_str(),
                         kDoubleBedSize, kDoubleBedSize);
    showPicture(livingFloor_.get(), numberedPicture("i_floor_%d.png", number).c_str());
}

void GameLayer::normalLivingBed()
{
    setLivingItemPicture(kLivingDoubleBed,
                         numberedPicture("i_wbed_%d.png", livingPictureNumber()).c_str(),
                         kDoubleBedSize, kDoubleBedSize);
}

// The morning picture has a "b" after the number, so grade 1 shows i_wbed_2b.png. It stays until
// normalLivingBed or changeLivingInterior replaces it.
void GameLayer::morningLivingBed()
{
    setLivingItemPicture(kLivingDoubleBed,
                         numberedPicture("i_wbed_%db.png", livingPictureNumber()).c_str(),
                         kDoubleBedSize, kDoubleBedSize);
}

void GameLayer::normalLivingTable()
{
    setLivingItemPicture(kLivingTable,
                         numberedPicture("i_table_%d.png", livingPictureNumber()).c_str(),
                         kTableSize, kTableSize);
}

void GameLayer::breakfastLivingTable()
{
    setLivingItemPicture(kLivingTable,
                         numberedPicture("f_table_%d.png", livingPictureNumber()).c_str(),
                         kTableSize, kTableSize);
}

// The first number in the name comes from the living grade and the second is n, so grade 0 with n
// = 2 shows f_table_1_2.png. There must be a picture for the pair, or the table keeps its present
// look.
void GameLayer::swordLivingTable(int n)
{
    setLivingItemPicture(kLivingTable,
                         numberedPicture("f_table_%d_%d.png", livingPictureNumber(), n).c_str(),
                         kTableSize, kTableSize);
}

// --- The upgrade dialog ---

void GameLayer::openUpgradeDialog(std::int32_t target, const char* picture, bool topLevel)
{
    // The window sprite is reused, so an action still running on it would carry over into the new
    // offer.
    upgradeWindow_->stopAllActions();
    SoundManager::sharedInstance()->soundWindow();
    upgradeTarget_ = target;
    showPicture(upgradeWindow_.get(), picture);
    upgradeWindow_->setVisible(true);
    // At the top level there is nothing to buy: the picture only, and any tap closes it.
    yesNoMenu_->setVisible(!topLevel);
    reinforceCatcher_->setVisible(!topLevel);
    reinforceCloseCatcher_->setVisible(topLevel);
}

// Offers the next living grade during breakfast or preparation, outside the tutorial. Above grade
// 3 it does nothing, so the living offer never uses the top-level form of the dialog. The callers
// check livingViewOpen_ themselves.
void GameLayer::gradeUpLiving()
{
    Setting* setting = Setting::sharedInstance();
    const std::int32_t status = setting->GAME_STATUS();
    if ((status != kStatusBreakfast && status != kStatusPrepare) || setting->isTutorial() ||
        setting->loadLivingInteriorGrade() > kHighestUpgradableLivingGrade) {
        return;
    }
    // The offer picture carries the present grade plus one: grade 0 opens w_room_1.png, and buying
    // from it shows w_room_1b.png.
    openUpgradeDialog(kUpgradeTargetLiving,
                      numberedPicture("w_room_%d.png", livingPictureNumber()).c_str(), false);
}

// The double bed, the child bed and the table all lead to the same living upgrade, and only while
// the living view is open.
void GameLayer::tapDoubleBed()
{
    if (livingViewOpen_) {
        gradeUpLiving();
    }
}

void GameLayer::tapChildBed()
{
    if (livingViewOpen_) {
        gradeUpLiving();
    }
}

void GameLayer::tapLivingTable()
{
    if (livingViewOpen_) {
        gradeUpLiving();
    }
}

// Common path of the six defence buttons. DefenceUpgrade decides whether this is upgrade time and
// supplies the picture and the top-level flag; the kind in its offer becomes the target that
// tapYes casts back to a ToolKind.
void GameLayer::tapTool(int kind)
{
    Setting* setting = Setting::sharedInstance();
    DefenceUpgrade upgrade(*setting);
    if (upgrade.isUpgradeTime()) {
        const DefenceUpgrade::Offer offer =
            upgrade.open(static_cast<DefenceUpgrade::ToolKind>(kind));
        openUpgradeDialog(offer.kind, offer.picture.c_str(), offer.topLevel);
    }
    // Outside the preparation the buttons open nothing; their use in the night comes with the
    // battle's defences.
}

void GameLayer::tapRecovery()
{
    tapTool(DefenceUpgrade::kDoor);
}

void GameLayer::tapSummon()
{
    tapTool(DefenceUpgrade::kSummon);
}

void GameLayer::tapCannon()
{
    tapTool(DefenceUpgrade::kCannon);
}

void GameLayer::tapWarrior()
{
    tapTool(DefenceUpgrade::kSoldier);
}

void GameLayer::tapMagician()
{
    tapTool(DefenceUpgrade::kMagician);
}

void GameLayer::tapTrap()
{
    tapTool(DefenceUpgrade::kTrap);
}

// Carries out the purchase remembered in upgradeTarget_. The price and conditions are worked out
// again here from the settings. Bought or refused, the dialog stays open with its result until the
// next tap closes it.
void GameLayer::tapYes()
{
    // Hidden first, so that one offer can't be accepted twice while its result is on show.
    yesNoMenu_->setVisible(false);
    Setting* setting = Setting::sharedInstance();
    SoundManager* sound = SoundManager::sharedInstance();
    bool bought = false;
    if (upgradeTarget_ == kUpgradeTargetLiving) {
        const std::int32_t grade = setting->loadLivingInteriorGrade();
        const std::int32_t price = Setting::loadLivingGradeUpPrice(grade);
        // Gold equal to the price is enough: with 500 gold and a price of 500 the purchase
        // succeeds and leaves 0.
        if (grade <= kHighestUpgradableLivingGrade && setting->gold() >= price) {
            sound->soundBuy();
            setting->saveGold(setting->gold() - price);
            setting->saveLivingInteriorGrade(grade + 1);
            // Uses the grade read before the purchase. livingPictureNumber would already return
            // one more here, so from grade 0 it would give w_room_2b.png instead of the matching
            // w_room_1b.png.
            showPicture(upgradeDetail_.get(), numberedPicture("w_room_%db.png", grade + 1).c_str());
            upgradeDetail_->setVisible(true);
            bought = true;
        }
    } else {
        DefenceUpgrade upgrade(*setting);
        const DefenceUpgrade::Purchase purchase =
            upgrade.buy(static_cast<DefenceUpgrade::ToolKind>(upgradeTarget_));
        // Any other outcome leaves bought false and ends in the shortage picture. A bought defence
        // replaces the window's own picture, while a living purchase lays upgradeDetail_ over it.
        if (purchase.outcome == DefenceUpgrade::Outcome::kBought) {
            sound->soundBuy();
            showPicture(upgradeWindow_.get(), purchase.picture.c_str());
            bought = true;
        }
    }
    // The dialog now only waits to be dismissed, so the catchers change places before the result
    // is examined; this covers the refused purchase as well, which returns early.
    reinforceCatcher_->setVisible(false);
    reinforceCloseCatcher_->setVisible(true);
    if (!bought) {
        sound->soundWindow();
        displayShortage();
        return;
    }
    goldWindow_->updateWindow();
    // Only the living grade alters the furniture. It was saved above, so the redraw already picks
    // the new number: buying from grade 0 brings in i_table_2.png.
    if (upgradeTarget_ == kUpgradeTargetLiving) {
        changeLivingInterior();
    }
}

void GameLayer::displayShortage()
{
    SoundManager::sharedInstance()->soundBoo();
    showPicture(upgradeWindow_.get(), "w_shortage.png");
}

// Hides every part, whichever were showing. The detail picture matters most: openUpgradeDialog
// doesn't hide it, so one left visible would cover the next offer.
void GameLayer::closeUpgradeDialog()
{
    SoundManager::sharedInstance()->soundTap2();
    upgradeWindow_->setVisible(false);
    yesNoMenu_->setVisible(false);
    reinforceCatcher_->setVisible(false);
    reinforceCloseCatcher_->setVisible(false);
    upgradeDetail_->setVisible(false);
}

void GameLayer::tapNo()
{
    closeUpgradeDialog();
}

void GameLayer::tapReinforceClose()
{
    closeUpgradeDialog();
}

// --- The entrances of the living quarters ---

bool GameLayer::isLivingEntranceOpen() const
{
    const Setting* setting = Setting::sharedInstance();
    const std::int32_t status = setting->GAME_STATUS();
    return !setting->isTutorial() && livingViewOpen_ &&
           (status == kStatusBreakfast || status == kStatusPrepare);
}

void GameLayer::tapTreasure1()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundBoxOpen();
    exchangeWindow_->openWindow();
}

void GameLayer::tapTreasure2()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundBoxOpen();
    itemWindow_->openWindow();
}

void GameLayer::tapBook()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    monsterList_->setVisible(true);
    monsterList_->openWindow();
}

void GameLayer::tapKettle()
{
    // Breakfast is served once a morning.
    if (!isLivingEntranceOpen() || Setting::sharedInstance()->GAME_STATUS() != kStatusBreakfast ||
        served_) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    breakfastMenu_->setVisible(true);
    breakfastMenu_->openMenu();
}

// Unlike the entrances above, this list doesn't need the living view to be open, and it can also
// be opened at closing time. That is why it makes its own check instead of using
// isLivingEntranceOpen.
void GameLayer::tapCustomerList()
{
    const Setting* setting = Setting::sharedInstance();
    const std::int32_t status = setting->GAME_STATUS();
    if (setting->isTutorial() ||
        (status != kStatusBreakfast && status != kStatusPrepare && status != kStatusClosingTime)) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    unitList_->setVisible(true);
    unitList_->openWindow();
}
