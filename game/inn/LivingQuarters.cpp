// The living quarters' furniture pictures, their entrances and the upgrade dialog's purchase.
#include "game/inn/LivingQuarters.h"

#include <cassert>
#include <cstdio>
#include <string>

#include "engine/core/TextureCache.h"
#include "game/battle/DefenceUpgrade.h"
#include "game/host/RootViewManager.h"
#include "game/inn/BreakfastMenu.h"
#include "game/save/GameIds.h"
#include "game/save/PayGold.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/story/MonsterList.h"
#include "game/story/UnitList.h"
#include "game/ui/ExchangeWindow.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ItemWindow.h"
#include "game/ui/ScreenParts.h"

namespace {

// The living furniture's rectangles, as its pictures are cut.
constexpr float kTableSize = 160.0f;
constexpr float kDoubleBedSize = 160.0f;
constexpr float kChildBedWidth = 80.0f;
constexpr float kChildBedHeight = 160.0f;

// The living grade can be raised while it is at most this.
constexpr std::int32_t kHighestUpgradableLivingGrade = 3;

using screenparts::numberedPicture;

// Two-number form beside the imported one-number numberedPicture; the argument count picks between
// them. The format must take exactly two ints, and snprintf cuts the finished name at 47
// characters, so a longer file name would simply not be found.
std::string numberedPicture(const char* format, int first, int second)
{
    char name[48];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

// The number the living pictures carry: the living grade plus one.
int livingPictureNumber(const Setting& setting)
{
    return setting.loadLivingInteriorGrade() + 1;
}

// Gives a sprite the whole of a picture; a missing picture keeps the old one (the texture
// cache has logged the name).
void showPicture(engine::Sprite* sprite, const char* file)
{
    // The texture is tested before the sprite is touched, so a failed load leaves the sprite
    // drawing what it drew before.
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file)) {
        sprite->setTexture(texture);
    }
}

}  // namespace

// Changes the picture of a furniture button in both its normal and its pressed image; changing
// only one would make the old furniture reappear while a finger is down. A picture that cannot be
// loaded returns before either image is touched, so the two stay alike.
void LivingQuarters::setLivingItemPicture(MainScreen::LivingItem item, const char* file,
                                          float width, float height)
{
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture == nullptr) {
        return;
    }
    // The rectangle starts at the picture's corner and has the size the caller passes, so the
    // constants above must match the picture files.
    const engine::Rect rect(0.0f, 0.0f, width, height);
    engine::MenuItemSprite* button = screen_.livingItems[item].get();
    for (engine::Node* image : {button->getNormalImage(), button->getSelectedImage()}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        assert(sprite != nullptr && "the living furniture buttons are made of sprites");
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
}

// Redraws the table, both beds and the floor from one reading of the saved grade, so the pieces
// match each other. With grade 2 the number is 3: "i_table_3.png", "i_bed_3.png", "i_wbed_3.png"
// and "i_floor_3.png". A laid table or slept-in bed on show is replaced by its plain picture.
void LivingQuarters::changeLivingInterior()
{
    const int number = livingPictureNumber(setting_);
    setLivingItemPicture(MainScreen::kLivingTable,
                         numberedPicture("i_table_%d.png", number).c_str(), kTableSize, kTableSize);
    setLivingItemPicture(MainScreen::kLivingChildBed,
                         numberedPicture("i_bed_%d.png", number).c_str(), kChildBedWidth,
                         kChildBedHeight);
    setLivingItemPicture(MainScreen::kLivingDoubleBed,
                         numberedPicture("i_wbed_%d.png", number).c_str(), kDoubleBedSize,
                         kDoubleBedSize);
    // The floor is a plain sprite and not a button, so it goes through showPicture and has no
    // pressed image to keep in step.
    showPicture(screen_.livingFloor.get(), numberedPicture("i_floor_%d.png", number).c_str());
}

void LivingQuarters::normalLivingBed()
{
    setLivingItemPicture(MainScreen::kLivingDoubleBed,
                         numberedPicture("i_wbed_%d.png", livingPictureNumber(setting_)).c_str(),
                         kDoubleBedSize, kDoubleBedSize);
}

// The slept-in bed differs from the made one only by the "b" after the number: grade 1 gives
// "i_wbed_2b.png".
void LivingQuarters::morningLivingBed()
{
    setLivingItemPicture(MainScreen::kLivingDoubleBed,
                         numberedPicture("i_wbed_%db.png", livingPictureNumber(setting_)).c_str(),
                         kDoubleBedSize, kDoubleBedSize);
}

void LivingQuarters::normalLivingTable()
{
    setLivingItemPicture(MainScreen::kLivingTable,
                         numberedPicture("i_table_%d.png", livingPictureNumber(setting_)).c_str(),
                         kTableSize, kTableSize);
}

void LivingQuarters::breakfastLivingTable()
{
    setLivingItemPicture(MainScreen::kLivingTable,
                         numberedPicture("f_table_%d.png", livingPictureNumber(setting_)).c_str(),
                         kTableSize, kTableSize);
}

// The grade's number comes first and the variant second: grade 1 with n = 3 gives
// "f_table_2_3.png". n is not checked here; a variant without a picture leaves the table as it
// was.
void LivingQuarters::swordLivingTable(int n)
{
    setLivingItemPicture(
        MainScreen::kLivingTable,
        numberedPicture("f_table_%d_%d.png", livingPictureNumber(setting_), n).c_str(), kTableSize,
        kTableSize);
}

// --- The upgrade dialog ---

void LivingQuarters::openUpgradeDialog(std::int32_t target, const char* picture, bool topLevel)
{
    // An action still running on the window from earlier could otherwise go on changing it after
    // it has been opened again.
    screen_.upgradeWindow->stopAllActions();
    SoundManager::sharedInstance()->soundWindow();
    // tapYes decides by this value what to buy, so it has to be set on each opening.
    upgradeTarget_ = target;
    showPicture(screen_.upgradeWindow.get(), picture);
    screen_.upgradeWindow->setVisible(true);
    // At the top level there is nothing to buy: the picture only, and any tap closes it.
    screen_.yesNoMenu->setVisible(!topLevel);
    // Just one of the two catchers is shown: the first swallows taps while the question stands,
    // the second closes the dialog on a tap.
    screen_.reinforceCatcher->setVisible(!topLevel);
    screen_.reinforceCloseCatcher->setVisible(topLevel);
}

// Asks whether to raise the living grade, showing the picture of the grade on offer: at grade 2
// that is "w_room_3.png". Grade 3 still opens the dialog and can become 4; at grade 4 nothing
// happens, which is why the top-level form of the dialog is not needed here.
void LivingQuarters::gradeUpLiving()
{
    const std::int32_t status = setting_.GAME_STATUS();
    if ((status != kStatusBreakfast && status != kStatusPrepare) || setting_.isTutorial() ||
        setting_.loadLivingInteriorGrade() > kHighestUpgradableLivingGrade) {
        return;
    }
    openUpgradeDialog(kUpgradeTargetLiving,
                      numberedPicture("w_room_%d.png", livingPictureNumber(setting_)).c_str(),
                      false);
}

// The furniture reacts only while the living view is open; status, tutorial and grade are left to
// gradeUpLiving.
void LivingQuarters::tapDoubleBed()
{
    if (day_.livingViewOpen) {
        gradeUpLiving();
    }
}

void LivingQuarters::tapChildBed()
{
    if (day_.livingViewOpen) {
        gradeUpLiving();
    }
}

void LivingQuarters::tapLivingTable()
{
    if (day_.livingViewOpen) {
        gradeUpLiving();
    }
}

// Carries out the purchase the dialog was opened for. The buttons go first so that a second tap
// cannot buy again; after either outcome the dialog stays up with its result until a tap closes
// it.
void LivingQuarters::tapYes()
{
    screen_.yesNoMenu->setVisible(false);
    SoundManager* sound = SoundManager::sharedInstance();
    bool bought = false;
    if (upgradeTarget_ == kUpgradeTargetLiving) {
        // The grade is read once, before paying. The price, the grade saved and the detail picture
        // all derive from this copy, because the stored grade has already moved on after a
        // purchase: from grade 2, 3 is saved and "w_room_3b.png" shown.
        const std::int32_t grade = setting_.loadLivingInteriorGrade();
        const std::int32_t price = Setting::loadLivingGradeUpPrice(grade);
        // The limit is tested before payGold, so no gold is asked for at the top grade. The raise
        // is handed over as a callback and happens nowhere else.
        if (grade <= kHighestUpgradableLivingGrade &&
            payGold(setting_, price, [&] { setting_.saveLivingInteriorGrade(grade + 1); })) {
            sound->soundBuy();
            showPicture(screen_.upgradeDetail.get(),
                        numberedPicture("w_room_%db.png", grade + 1).c_str());
            screen_.upgradeDetail->setVisible(true);
            bought = true;
        }
    } else {
        // Every target other than kUpgradeTargetLiving lands here and is cast to a tool kind, so
        // openUpgradeDialog must have been given 0-5. Any outcome but kBought is shown as a
        // shortage.
        DefenceUpgrade upgrade(setting_);
        const DefenceUpgrade::Purchase purchase =
            upgrade.buy(static_cast<ToolKind>(upgradeTarget_));
        if (purchase.outcome == DefenceUpgrade::Outcome::kBought) {
            sound->soundBuy();
            showPicture(screen_.upgradeWindow.get(), purchase.picture.c_str());
            bought = true;
        }
    }
    // From here the answer is given: the swallowing catcher makes way for the closing one, whether
    // or not the purchase succeeded.
    screen_.reinforceCatcher->setVisible(false);
    screen_.reinforceCloseCatcher->setVisible(true);
    // Without a purchase neither the gold nor the furniture has changed, so the refreshes below
    // are skipped.
    if (!bought) {
        sound->soundWindow();
        displayShortage();
        return;
    }
    screen_.goldWindow->updateWindow();
    // Comes after the grade has been saved, since changeLivingInterior reads it back from the
    // settings.
    if (upgradeTarget_ == kUpgradeTargetLiving) {
        changeLivingInterior();
    }
}

// The shortage picture takes the place of the offer in the same window; it needs no undoing, as
// openUpgradeDialog sets its own picture on the next opening.
void LivingQuarters::displayShortage()
{
    SoundManager::sharedInstance()->soundBoo();
    showPicture(screen_.upgradeWindow.get(), "w_shortage.png");
}

// Hides every part of the dialog whatever state it was in, so the same steps serve a refusal, a
// finished purchase and the top-level view.
void LivingQuarters::closeUpgradeDialog()
{
    SoundManager::sharedInstance()->soundTap2();
    screen_.upgradeWindow->setVisible(false);
    screen_.yesNoMenu->setVisible(false);
    screen_.reinforceCatcher->setVisible(false);
    screen_.reinforceCloseCatcher->setVisible(false);
    screen_.upgradeDetail->setVisible(false);
}

void LivingQuarters::tapNo()
{
    closeUpgradeDialog();
}

void LivingQuarters::tapReinforceClose()
{
    closeUpgradeDialog();
}

// --- The entrances of the living quarters ---

bool LivingQuarters::isLivingEntranceOpen() const
{
    const std::int32_t status = setting_.GAME_STATUS();
    return !setting_.isTutorial() && day_.livingViewOpen &&
           (status == kStatusBreakfast || status == kStatusPrepare);
}

void LivingQuarters::tapTreasure1()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundBoxOpen();
    screen_.exchangeWindow->openWindow();
}

void LivingQuarters::tapTreasure2()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundBoxOpen();
    screen_.itemWindow->openWindow();
}

void LivingQuarters::tapBook()
{
    if (!isLivingEntranceOpen()) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    screen_.monsterList->setVisible(true);
    screen_.monsterList->openWindow();
}

// isLivingEntranceOpen also lets the preparing status through, so the breakfast status is tested
// again on its own.
void LivingQuarters::tapKettle()
{
    // Breakfast is served once a morning.
    if (!isLivingEntranceOpen() || setting_.GAME_STATUS() != kStatusBreakfast || day_.served) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    screen_.breakfastMenu->setVisible(true);
    screen_.breakfastMenu->openMenu();
}

// Does not go through isLivingEntranceOpen: the list also opens at closing time and does not need
// the living view to be open.
void LivingQuarters::tapCustomerList()
{
    const std::int32_t status = setting_.GAME_STATUS();
    if (setting_.isTutorial() ||
        (status != kStatusBreakfast && status != kStatusPrepare && status != kStatusClosingTime)) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    screen_.unitList->setVisible(true);
    screen_.unitList->openWindow();
}

// Only the tutorial blocks this door; neither the day's status nor the open view matters.
void LivingQuarters::tapRanking()
{
    if (setting_.isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::showOnlineRanking();
}

void LivingQuarters::tapOtherApps()
{
    if (setting_.isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundDoorOpen();
    RootViewManager::loadOtherApps();
}
