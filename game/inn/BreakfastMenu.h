// The breakfast menu at the kettle: four dishes the kitchen may cook, their value and the bill.
#pragma once

#include <array>
#include <functional>

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

class CustomInterger;
class GoldWindow;
class Setting;

// Dishes are numbered 1-4 as their buttons are. The living quarters' grade g makes dishes 1..g
// cookable; every opening starts with all cookable dishes chosen. The value is 1 plus the
// chosen dishes' values (1, 2, 2, 3), so 1-9; the bill is value x adventurers on the roster.
// Everything but this node is a child of the background picture. Hidden after creation.
class BreakfastMenu : public engine::Node {
public:
    static constexpr int kDishCount = 4;
    static constexpr int kMaxValue = 9;

    // Null when a picture is missing.
    static BreakfastMenu* create(Setting& setting);
    bool init(Setting& setting);

    // Shows the menu with the dishes of the current living grade, all cookable ones chosen.
    void openMenu();
    // Cookable dishes get their button and are chosen; the others are locked and not chosen.
    void checkGrade();
    // Value, marks, digits and gauge from the choice.
    void updateMenu();

    // Dish buttons: toggle the dish.
    void tapMenu1();
    void tapMenu2();
    void tapMenu3();
    void tapMenu4();
    // Serves the chosen breakfast: the bill is paid, cut to the gold there is, and the served
    // callback applies its value to the roster.
    void tapCatering();
    // Leaves breakfast unserved; the kettle may open the menu again.
    void tapClose();
    // The blocker under the menu: swallows the tap.
    void tapEmpty();

    // The gold counter a bill brings up to date, and who applies a served breakfast's value.
    void setGoldCounter(GoldWindow* counter);
    void setServedCallback(std::function<void(int value)> served) { served_ = std::move(served); }

    // dish 1-4
    bool isChosen(int dish) const;
    // 1-9.
    int getValue() const { return value_; }

    engine::Sprite* getBackground() const;
    engine::Sprite* getValueGauge() const;
    // dish 1-4 for each of these.
    engine::Sprite* getChosenMark(int dish) const;
    engine::Sprite* getDishFrame(int dish) const;
    engine::Sprite* getDishName(int dish) const;
    engine::Sprite* getLockMark(int dish) const;
    engine::MenuItem* getDishButton(int dish) const;
    engine::MenuItem* getBlocker() const;
    engine::MenuItem* getCloseButton() const;
    engine::MenuItem* getServeButton() const;
    CustomInterger* getValueDigits() const;
    CustomInterger* getGuestDigits() const;
    CustomInterger* getTotalDigits() const;

private:
    void toggleDish(int index);

    WindowLayout layout_;
    std::array<bool, kDishCount> chosen_{};
    int value_ = 1;
    engine::RefPtr<GoldWindow> goldCounter_;
    std::function<void(int value)> served_;
    Setting* setting_ = nullptr;
};
