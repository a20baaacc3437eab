// The price plate in a guest room's view and the list of six price steps behind it.
#pragma once

#include <cstdint>

#include "engine/input/Menu.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/WindowLayout.h"

class CustomInterger;
class RoomTutorial;

// Closed: the plate shows the room's price per night. Open: the list picture for the room grade
// with a cursor on the chosen step; a chosen step is saved at once and the list closes 1.0 s
// later, a touch outside the step buttons closes it at once.
class PriceWindow : public engine::Node {
public:
    static constexpr int kStepCount = Setting::kPriceIndexCount;
    static constexpr float kCloseDelay = 1.0f;  // seconds the list stays open after a choice

    // Rooms 0-7; `grade` is only remembered: the list picture starts at grade 0 and entering the
    // room sets both through changeGrade. Null when a picture is missing.
    static PriceWindow* create(int roomIndex, int grade, Setting& setting);
    // The price window of room `roomIndex` at `grade`; what create() makes.
    bool init(int roomIndex, int grade, Setting& setting);
    bool init() override;

    // The guided first day, or null; not owned (the main layer outlives every room).
    void setTutorial(RoomTutorial* tutorial) { tutorial_ = tutorial; }

    // Puts the cursor on the room's saved price step.
    void openWindow();
    // The plate's digits show the room's price at its saved step and current grade.
    void changePriceDisplay();
    // The list picture shows the steps for that room grade; the price follows.
    void changeGrade(int grade);

    // Menu callbacks.
    void tapChangePrice();
    void tapSelectPrice0() { tapSelectPrice(0); }
    void tapSelectPrice1() { tapSelectPrice(1); }
    void tapSelectPrice2() { tapSelectPrice(2); }
    void tapSelectPrice3() { tapSelectPrice(3); }
    void tapSelectPrice4() { tapSelectPrice(4); }
    void tapSelectPrice5() { tapSelectPrice(5); }
    // The close layer: closes the list without a choice.
    void tapEntire();
    // Closes the list and shows the plate with the current price.
    void tapCloseSelect();

    int getRoomIndex() const { return roomIndex_; }
    bool isListOpen() const { return listOpen_; }
    int getGrade() const { return grade_; }
    int getPriceIndex() const { return priceIndex_; }
    engine::Sprite* getPricePlate() const;
    engine::Sprite* getListPicture() const;
    engine::Sprite* getCursor() const;
    engine::Menu* getListMenu() const;
    engine::Menu* getCloseLayer() const;
    CustomInterger* getPriceDigits() const;

private:
    // Steps 0-5: saves the step and closes the list a moment later.
    void tapSelectPrice(int step);
    void moveCursor(int step);
    bool isTutorialAtStep(int step) const;

    bool listOpen_ = false;
    int roomIndex_ = 0;
    int grade_ = 0;
    int priceIndex_ = 0;
    WindowLayout layout_;
    RoomTutorial* tutorial_ = nullptr;
    Setting* setting_ = nullptr;
};
