// The breakfast menu's pictures, dish choice and bill display.
#include "game/inn/BreakfastMenu.h"

#include <cassert>

#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = BreakfastMenu;

// Builds the menu window from a layout table and keeps one flag per dish, from which value, marks,
// digits and gauge are derived. Opening runs checkGrade, which sets the flags, and then
// updateMenu, which reads them; a dish tap flips one flag and runs updateMenu again. Serving bills
// the value that updateMenu stored last and passes it to the served callback. Parts that occur
// once per dish are found by part name and a 0-based index, while the public getters count dishes
// from 1.
enum Part {
    kBackground,
    kValueGauge,
    kChosenMark,
    kDishFrame,
    kDishName,
    kLockMark,
    kBlockerMenu,
    kBlocker,
    kCloseMenu,
    kCloseButton,
    kServeMenu,
    kServeButton,
    kDishMenu,
    kDishButton,
    kValueDigits,
    kGuestDigits,
    kTotalDigits,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kInnWindow;
// Marks and digits at 2 draw over the gauge, frames and names at 1; the menus lie above them all.
constexpr int kFrameZ = 1;
constexpr int kGaugeZ = 1;
constexpr int kNameZ = 1;
constexpr int kMarkZ = 2;
constexpr int kDigitsZ = 2;
constexpr int kMenuZ = 8;
// Applied to the four dish buttons only; the close button uses the same picture unscaled.
constexpr float kDishButtonScaleX = 1.4f;
constexpr float kDishButtonScaleY = 2.8f;

// By 0-based dish index. With all four chosen the value is 1 + 1 + 2 + 2 + 3 = 9, which is
// kMaxValue; a change here has to be matched there, or the full gauge no longer means the full
// menu.
constexpr int kDishValues[BreakfastMenu::kDishCount] = {1, 2, 2, 3};
constexpr int kBaseValue = 1;

// Everything sits on the background picture, dish 1 first; the blocker is centred on it. The
// dish buttons and the close button are served before the serve button. Serving settles the
// bill and feeds every party in the day cycle; the serve button takes its tap there.
// clang-format off
constexpr Row kLayout[] = {
    picture(kBackground,  kWindow,      "w_menu.png",      {0, 0},     0),
    picture(kValueGauge,  kBackground,  "menu_gauge.png",  {-42, 76},  kGaugeZ)
        .anchoredAt({0.0f, 0.5f}),
    picture(kChosenMark,  kBackground,  "w_menu_b_1.png",  {64, 90},   kMarkZ),
    picture(kDishFrame,   kBackground,  "w_menu_b_2.png",  {64, 90},   kFrameZ),
    picture(kDishName,    kBackground,  "w_menu_n_1.png",  {65, 166},  kNameZ),
    picture(kLockMark,    kBackground,  "w_menu_s_1.png",  {65, 166},  kMarkZ),
    picture(kChosenMark,  kBackground,  "w_menu_b_1.png",  {154, 90},  kMarkZ),
    picture(kDishFrame,   kBackground,  "w_menu_b_2.png",  {154, 90},  kFrameZ),
    picture(kDishName,    kBackground,  "w_menu_n_2.png",  {155, 166}, kNameZ),
    picture(kLockMark,    kBackground,  "w_menu_s_2.png",  {155, 166}, kMarkZ),
    picture(kChosenMark,  kBackground,  "w_menu_b_1.png",  {244, 90},  kMarkZ),
    picture(kDishFrame,   kBackground,  "w_menu_b_2.png",  {244, 90},  kFrameZ),
    picture(kDishName,    kBackground,  "w_menu_n_3.png",  {245, 166}, kNameZ),
    picture(kLockMark,    kBackground,  "w_menu_s_3.png",  {245, 166}, kMarkZ),
    picture(kChosenMark,  kBackground,  "w_menu_b_1.png",  {336, 90},  kMarkZ),
    picture(kDishFrame,   kBackground,  "w_menu_b_2.png",  {336, 90},  kFrameZ),
    picture(kDishName,    kBackground,  "w_menu_n_4.png",  {335, 166}, kNameZ),
    picture(kLockMark,    kBackground,  "w_menu_s_4.png",  {335, 166}, kMarkZ),
    menu(kBlockerMenu,    kBackground,  kBand.blocker(),   kMenuZ),
    blocker(kBlocker,     kBlockerMenu, tap<&W::tapEmpty>).at({200, 190}),
    menu(kCloseMenu,      kBackground,  kBand.overButtons(), kMenuZ),
    button(kCloseButton,  kCloseMenu,   "b_empty.png",     {362, 340}, tap<&W::tapClose>),
    menu(kServeMenu,      kBackground,  kBand.buttons(),   kMenuZ),
    button(kServeButton,  kServeMenu,   "w_give.png",      {200, -48}, tap<&W::tapCatering>),
    menu(kDishMenu,       kBackground,  kBand.overButtons(), kMenuZ),
    button(kDishButton,   kDishMenu,    "b_empty.png",     {64, 140},  tap<&W::tapMenu1>)
        .scaled(kDishButtonScaleX, kDishButtonScaleY),
    button(kDishButton,   kDishMenu,    "b_empty.png",     {154, 140}, tap<&W::tapMenu2>)
        .scaled(kDishButtonScaleX, kDishButtonScaleY),
    button(kDishButton,   kDishMenu,    "b_empty.png",     {244, 140}, tap<&W::tapMenu3>)
        .scaled(kDishButtonScaleX, kDishButtonScaleY),
    button(kDishButton,   kDishMenu,    "b_empty.png",     {336, 140}, tap<&W::tapMenu4>)
        .scaled(kDishButtonScaleX, kDishButtonScaleY),
    digits(kValueDigits,  kBackground,  2,                 {40, 38},   kDigitsZ),
    digits(kGuestDigits,  kBackground,  2,                 {192, 38},  kDigitsZ),
    digits(kTotalDigits,  kBackground,  4,                 {252, 28},  kDigitsZ),
};
// clang-format on

bool validDish(int dish)
{
    // Guards the step from dish numbers 1-4 to array indexes 0-3: without it dish 0 would become
    // index -1.
    return dish >= 1 && dish <= BreakfastMenu::kDishCount;
}

}  // namespace

BreakfastMenu* BreakfastMenu::create(Setting& setting)
{
    return engine::createObject<BreakfastMenu>(setting);
}

bool BreakfastMenu::init(Setting& setting)
{
    // Has to be set before openMenu runs below, since both checkGrade and updateMenu read the save
    // record through it.
    setting_ = &setting;
    // openMenu reaches into the built parts, so a failed build must leave before it.
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    // The set-up opens the menu once so dishes and digits match the save record; the main
    // screen keeps it hidden until the kettle opens it.
    openMenu();
    setVisible(false);
    return true;
}

void BreakfastMenu::openMenu()
{
    setVisible(true);
    // Comes before updateMenu, which adds up the flags written here. Toggles from an earlier
    // opening are lost at this point.
    checkGrade();
    updateMenu();
}

void BreakfastMenu::checkGrade()
{
    int grade = setting_->loadLivingInteriorGrade();
    // A grade outside 1-4 counts as 0 and locks every dish; a 5 is not cut down to 4. The value
    // then stays at the base of 1.
    if (grade < 1 || grade > kDishCount) {
        grade = 0;
    }
    for (int k = 0; k < kDishCount; ++k) {
        // The index is one below the dish number, so grade 2 gives k = 0 and 1, that is dishes 1
        // and 2, and an opening value of 1 + 1 + 2 = 4.
        const bool cookable = k < grade;
        // toggleDish does not look at the grade; hiding the button is what keeps a locked dish out
        // of the choice.
        layout_.button(kDishButton, k)->setVisible(cookable);
        layout_.sprite(kLockMark, k)->setVisible(!cookable);
        chosen_[k] = cookable;
    }
}

void BreakfastMenu::updateMenu()
{
    // The sum starts afresh each time, so repeated calls do not add up.
    value_ = kBaseValue;
    for (int k = 0; k < kDishCount; ++k) {
        if (chosen_[k]) {
            value_ += kDishValues[k];
        }
        layout_.sprite(kChosenMark, k)->setVisible(chosen_[k]);
        // The name gives way to the chosen mark. A locked dish is never chosen on opening, so its
        // name stays visible with the lock mark drawn over it at the same place.
        layout_.sprite(kDishName, k)->setVisible(!chosen_[k]);
    }
    const int guests = setting_->loadCustomerCount();
    getValueDigits()->setNumber(value_);
    getGuestDigits()->setNumber(guests);
    // With dishes 1 and 4 chosen the value is 1 + 1 + 3 = 5; six guests then make a bill of 30.
    getTotalDigits()->setNumber(guests * value_);
    // The gauge is anchored at its left edge and so grows to the right: value 5 gives 5 / 9, about
    // 0.56. Without the casts the integer division would give 0 for every value below 9.
    getValueGauge()->setScaleX(static_cast<float>(value_) / static_cast<float>(kMaxValue));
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

void BreakfastMenu::tapCatering()
{
    SoundManager::sharedInstance()->soundEat();
    setVisible(false);
    // The bill and what it buys for every party are one purchase.
    const Setting::Transaction purchase;
    // Worked out from the roster as it is now, not read back from the digits. An empty roster
    // makes the bill 0, and the breakfast is still served.
    const std::int32_t bill = setting_->loadCustomerCount() * value_;
    setting_->addGold(-bill);
    // Runs after the gold has changed, so that the counter can pick up the new amount; a menu
    // without a counter skips it.
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    // Called while the transaction object is still alive, so what the callback saves belongs to
    // the same purchase as the payment. The test is needed because calling an empty std::function
    // throws.
    if (served_) {
        served_(value_);
    }
}

void BreakfastMenu::setGoldCounter(GoldWindow* counter)
{
    goldCounter_ = counter;
}

void BreakfastMenu::tapClose()
{
    SoundManager::sharedInstance()->soundTap2();
    // The flags and the value stay as they were, without effect: the next openMenu sets them anew
    // from the grade.
    setVisible(false);
}

void BreakfastMenu::tapEmpty() {}

void BreakfastMenu::toggleDish(int index)
{
    // The index is 0-based, one below the number in the name of the calling tap method.
    SoundManager::sharedInstance()->soundTap1();
    chosen_[index] = !chosen_[index];
    // Must follow each flip, since tapCatering bills the stored value and not the flags.
    updateMenu();
}

bool BreakfastMenu::isChosen(int dish) const
{
    // Stops a debug build on a bad dish number; where asserts are compiled out, the test below
    // answers false before the array is touched.
    assert(validDish(dish));
    return validDish(dish) && chosen_[dish - 1];
}

engine::Sprite* BreakfastMenu::getChosenMark(int dish) const
{
    // The index counts the rows of this part in the layout table from the top: dish 3 is index 2,
    // its third row. The table therefore has to keep the dishes in order.
    return validDish(dish) ? layout_.sprite(kChosenMark, dish - 1) : nullptr;
}

engine::Sprite* BreakfastMenu::getDishFrame(int dish) const
{
    return validDish(dish) ? layout_.sprite(kDishFrame, dish - 1) : nullptr;
}

engine::Sprite* BreakfastMenu::getDishName(int dish) const
{
    return validDish(dish) ? layout_.sprite(kDishName, dish - 1) : nullptr;
}

engine::Sprite* BreakfastMenu::getLockMark(int dish) const
{
    return validDish(dish) ? layout_.sprite(kLockMark, dish - 1) : nullptr;
}

engine::MenuItem* BreakfastMenu::getDishButton(int dish) const
{
    // A locked dish has its button too, only hidden, so a non-null answer does not mean the dish
    // can be cooked.
    return validDish(dish) ? layout_.button(kDishButton, dish - 1) : nullptr;
}

engine::Sprite* BreakfastMenu::getBackground() const
{
    return layout_.sprite(kBackground);
}

engine::Sprite* BreakfastMenu::getValueGauge() const
{
    return layout_.sprite(kValueGauge);
}

engine::MenuItem* BreakfastMenu::getBlocker() const
{
    return layout_.button(kBlocker);
}

engine::MenuItem* BreakfastMenu::getCloseButton() const
{
    return layout_.button(kCloseButton);
}

engine::MenuItem* BreakfastMenu::getServeButton() const
{
    return layout_.button(kServeButton);
}

CustomInterger* BreakfastMenu::getValueDigits() const
{
    return layout_.digits(kValueDigits);
}

CustomInterger* BreakfastMenu::getGuestDigits() const
{
    return layout_.digits(kGuestDigits);
}

CustomInterger* BreakfastMenu::getTotalDigits() const
{
    return layout_.digits(kTotalDigits);
}
