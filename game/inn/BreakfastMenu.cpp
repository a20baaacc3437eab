// The breakfast menu's pictures, dish choice and bill display.
#include "game/inn/BreakfastMenu.h"

#include <cassert>
#include <string>

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/ScreenParts.h"

namespace {

// Builds the breakfast menu under one background sprite and keeps its pictures, digits and gauge
// in step with the chosen dishes. Opening runs checkGrade, which fills chosen_ from the saved
// interior grade, and then updateMenu, which works out the bill from chosen_ and redraws. A dish
// tap goes through toggleDish, which flips one entry and runs updateMenu again. The bill is only
// displayed here; serving is handled by the day cycle.
constexpr int kBlockerPriority = -130;
// The order of the three priorities matters: the blocker covers the whole screen, so the serve,
// close and dish buttons have to come ahead of it to receive their taps.
constexpr int kServePriority = -131;
constexpr int kButtonPriority = -132;

constexpr int kFrameZ = 1;
constexpr int kGaugeZ = 1;
constexpr int kNameZ = 1;
constexpr int kMarkZ = 2;
constexpr int kDigitsZ = 2;
constexpr int kMenuZ = 8;

// On the background picture, dish 1 first.
constexpr engine::Vec2 kDishPlaces[BreakfastMenu::kDishCount] = {
    {64.0f, 90.0f}, {154.0f, 90.0f}, {244.0f, 90.0f}, {336.0f, 90.0f}};
constexpr engine::Vec2 kNamePlaces[BreakfastMenu::kDishCount] = {
    {65.0f, 166.0f}, {155.0f, 166.0f}, {245.0f, 166.0f}, {335.0f, 166.0f}};
constexpr engine::Vec2 kButtonPlaces[BreakfastMenu::kDishCount] = {
    {64.0f, 140.0f}, {154.0f, 140.0f}, {244.0f, 140.0f}, {336.0f, 140.0f}};
constexpr float kButtonScaleX = 1.4f;
constexpr float kButtonScaleY = 2.8f;
// Added to kBaseValue for each chosen dish. All four give 1 + 1 + 2 + 2 + 3 = 9 per guest, so 99
// guests would make 891, which fits the four total digits.
constexpr int kDishValues[BreakfastMenu::kDishCount] = {1, 2, 2, 3};
constexpr int kBaseValue = 1;

constexpr engine::Vec2 kGaugePlace(-42.0f, 76.0f);
constexpr engine::Vec2 kBlockerPlace(200.0f, 190.0f);
constexpr engine::Vec2 kClosePlace(362.0f, 340.0f);
constexpr engine::Vec2 kServePlace(200.0f, -48.0f);

constexpr engine::Vec2 kValueDigitsPlace(40.0f, 38.0f);
constexpr engine::Vec2 kGuestDigitsPlace(192.0f, 38.0f);
constexpr engine::Vec2 kTotalDigitsPlace(252.0f, 28.0f);
constexpr int kDigitWidth = 28;
constexpr int kDigitHeight = 25;

CustomInterger* makeDigits(int count, engine::Vec2 place)
{
    CustomInterger* digits = CustomInterger::create();
    if (digits != nullptr) {
        digits->prepareDigitCount(count, kDigitWidth, kDigitHeight, true);
        digits->setPosition(place);
    }
    return digits;
}

// Dishes are numbered 1 to 4 for callers but stored at 0 to 3, so the accessors check here before
// subtracting one.
bool validDish(int dish)
{
    return dish >= 1 && dish <= BreakfastMenu::kDishCount;
}

}  // namespace

BreakfastMenu* BreakfastMenu::create()
{
    return engine::createObject<BreakfastMenu>();
}

bool BreakfastMenu::init()
{
    if (!Node::init()) {
        return false;
    }
    background_ = engine::Sprite::create("w_menu.png");
    valueGauge_ = engine::Sprite::create("menu_gauge.png");
    if (background_ == nullptr || valueGauge_ == nullptr) {
        return false;
    }
    addChild(background_.get(), 0);
    // Anchored at the middle of its left edge, so scaling in x stretches the gauge to the right
    // while its left end stays in place.
    valueGauge_->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
    valueGauge_->setPosition(kGaugePlace);
    background_->addChild(valueGauge_.get(), kGaugeZ);
    // All three have to succeed before openMenu below, which touches the dish buttons, lock marks
    // and digits without null checks.
    if (!buildDishes() || !buildMenus() || !buildDigits()) {
        return false;
    }
    // The set-up opens the menu once so dishes and digits match the save record; the main
    // screen keeps it hidden until the kettle opens it.
    openMenu();
    // Has to follow openMenu, which makes the menu visible.
    setVisible(false);
    return true;
}

bool BreakfastMenu::buildDishes()
{
    for (int k = 0; k < kDishCount; ++k) {
        chosenMarks_[k] = engine::Sprite::create("w_menu_b_1.png");
        dishFrames_[k] = engine::Sprite::create("w_menu_b_2.png");
        dishNames_[k] =
            engine::Sprite::create(screenparts::numberedPicture("w_menu_n_%d.png", k + 1));
        lockMarks_[k] =
            engine::Sprite::create(screenparts::numberedPicture("w_menu_s_%d.png", k + 1));
        if (chosenMarks_[k] == nullptr || dishFrames_[k] == nullptr || dishNames_[k] == nullptr ||
            lockMarks_[k] == nullptr) {
            return false;
        }
        chosenMarks_[k]->setPosition(kDishPlaces[k]);
        background_->addChild(chosenMarks_[k].get(), kMarkZ);
        dishFrames_[k]->setPosition(kDishPlaces[k]);
        background_->addChild(dishFrames_[k].get(), kFrameZ);
        dishNames_[k]->setPosition(kNamePlaces[k]);
        background_->addChild(dishNames_[k].get(), kNameZ);
        // The lock shares the name's place but has a higher z, so on a locked dish it is drawn
        // over the name, which stays visible.
        lockMarks_[k]->setPosition(kNamePlaces[k]);
        background_->addChild(lockMarks_[k].get(), kMarkZ);
    }
    return true;
}

bool BreakfastMenu::buildMenus()
{
    blocker_ = screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEmpty(); });
    closeButton_ = screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapClose(); });
    // Serving settles the bill and feeds every party in the day cycle; the button takes its
    // tap there.
    serveButton_ = screenparts::pictureButton("w_give.png", nullptr);
    if (blocker_ == nullptr || closeButton_ == nullptr || serveButton_ == nullptr) {
        return false;
    }
    blocker_->setPosition(kBlockerPlace);
    blocker_->setScale(screenparts::kFullScreenScale);
    closeButton_->setPosition(kClosePlace);
    serveButton_->setPosition(kServePlace);

    constexpr void (BreakfastMenu::*kDishTaps[kDishCount])() = {
        &BreakfastMenu::tapMenu1, &BreakfastMenu::tapMenu2, &BreakfastMenu::tapMenu3,
        &BreakfastMenu::tapMenu4};
    std::array<engine::MenuItem*, kDishCount> dishes{};
    for (int k = 0; k < kDishCount; ++k) {
        // Copied into the lambda by value, because the button calls it long after this loop has
        // ended.
        auto tap = kDishTaps[k];
        dishButtons_[k] = screenparts::pictureButton("b_empty.png",
                                                     [this, tap](engine::Ref*) { (this->*tap)(); });
        if (dishButtons_[k] == nullptr) {
            return false;
        }
        dishButtons_[k]->setPosition(kButtonPlaces[k]);
        dishButtons_[k]->setScaleX(kButtonScaleX);
        dishButtons_[k]->setScaleY(kButtonScaleY);
        dishes[k] = dishButtons_[k].get();
    }

    // Touch priority is set on a menu and not on a single item, so buttons with different
    // priorities need separate menus. The four dish buttons share one.
    const struct {
        engine::Menu* menu;
        int priority;
    } menus[] = {
        {engine::Menu::create(blocker_.get()), kBlockerPriority},
        {engine::Menu::create(closeButton_.get()), kButtonPriority},
        {engine::Menu::create(serveButton_.get()), kServePriority},
        {engine::Menu::createWithArray({dishes.begin(), dishes.end()}), kButtonPriority},
    };
    for (const auto& entry : menus) {
        entry.menu->setTouchPriority(entry.priority);
        background_->addChild(entry.menu, kMenuZ);
    }
    return true;
}

bool BreakfastMenu::buildDigits()
{
    valueDigits_ = makeDigits(2, kValueDigitsPlace);
    guestDigits_ = makeDigits(2, kGuestDigitsPlace);
    totalDigits_ = makeDigits(4, kTotalDigitsPlace);
    if (valueDigits_ == nullptr || guestDigits_ == nullptr || totalDigits_ == nullptr) {
        engine::Log::error("inn", "breakfast menu digits could not be made");
        return false;
    }
    background_->addChild(valueDigits_.get(), kDigitsZ);
    background_->addChild(guestDigits_.get(), kDigitsZ);
    background_->addChild(totalDigits_.get(), kDigitsZ);
    return true;
}

// checkGrade must run before updateMenu, which reads the choices it sets. Each opening therefore
// starts again with every cookable dish chosen, whatever was switched off before.
void BreakfastMenu::openMenu()
{
    setVisible(true);
    checkGrade();
    updateMenu();
}

void BreakfastMenu::checkGrade()
{
    int grade = Setting::sharedInstance()->loadLivingInteriorGrade();
    // A grade outside 1 to 4 counts as 0: every dish is locked and the value stays at the base of
    // 1.
    if (grade < 1 || grade > kDishCount) {
        grade = 0;
    }
    for (int k = 0; k < kDishCount; ++k) {
        // Grade 2 makes indexes 0 and 1 cookable, so dishes 1 and 2 are offered and chosen while 3
        // and 4 show their locks.
        const bool cookable = k < grade;
        dishButtons_[k]->setVisible(cookable);
        lockMarks_[k]->setVisible(!cookable);
        chosen_[k] = cookable;
    }
}

void BreakfastMenu::updateMenu()
{
    // Summed afresh on each call, so repeated toggles cannot make it drift. With dishes 1 and 3
    // chosen it is 1 + 1 + 2 = 4, and 12 guests make a total of 48.
    value_ = kBaseValue;
    for (int k = 0; k < kDishCount; ++k) {
        if (chosen_[k]) {
            value_ += kDishValues[k];
        }
        chosenMarks_[k]->setVisible(chosen_[k]);
        dishNames_[k]->setVisible(!chosen_[k]);
    }
    const int guests = Setting::sharedInstance()->loadCustomerCount();
    valueDigits_->setNumber(value_);
    guestDigits_->setNumber(guests);
    totalDigits_->setNumber(guests * value_);
    // The casts are needed because integer division would give 0 for any value below kMaxValue.
    valueGauge_->setScaleX(static_cast<float>(value_) / static_cast<float>(kMaxValue));
}

void BreakfastMenu::tapMenu1()
{
    toggleDish(0);
}
void BreakfastMenu::tapMenu2()
{
    toggleDish(1);
}
void BreakfastMenu::tapMenu3()
{
    toggleDish(2);
}
void BreakfastMenu::tapMenu4()
{
    toggleDish(3);
}

// Only hides the menu; chosen_ keeps the player's choice, so isChosen still answers correctly
// until the next openMenu resets it.
void BreakfastMenu::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

// Empty because the full-screen blocker only has to take taps that miss the other buttons.
void BreakfastMenu::tapEmpty() {}

// Takes the index from 0 and checks neither range nor grade; a locked dish is kept out by its
// hidden button.
void BreakfastMenu::toggleDish(int index)
{
    SoundManager::sharedInstance()->soundTap1();
    chosen_[index] = !chosen_[index];
    updateMenu();
}

bool BreakfastMenu::isChosen(int dish) const
{
    // Stops a debug build on a bad number; with asserts compiled out, the check below returns
    // false instead of reading outside the array.
    assert(validDish(dish));
    return validDish(dish) && chosen_[dish - 1];
}

// Like the getters below, returns nullptr for a number outside 1 to 4 without asserting. The menu
// keeps its own reference, so the caller does not take over the sprite.
engine::Sprite* BreakfastMenu::getChosenMark(int dish) const
{
    return validDish(dish) ? chosenMarks_[dish - 1].get() : nullptr;
}

engine::Sprite* BreakfastMenu::getDishFrame(int dish) const
{
    return validDish(dish) ? dishFrames_[dish - 1].get() : nullptr;
}

engine::Sprite* BreakfastMenu::getDishName(int dish) const
{
    return validDish(dish) ? dishNames_[dish - 1].get() : nullptr;
}

engine::Sprite* BreakfastMenu::getLockMark(int dish) const
{
    return validDish(dish) ? lockMarks_[dish - 1].get() : nullptr;
}

engine::MenuItem* BreakfastMenu::getDishButton(int dish) const
{
    return validDish(dish) ? dishButtons_[dish - 1].get() : nullptr;
}
