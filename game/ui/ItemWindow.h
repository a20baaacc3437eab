// The item window: the player's stock of the twelve items, with a detail view per item.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/WindowLayout.h"

class CustomInterger;

// Only shows the stock; items are never spent here. Closed -> open (a full-screen blocker
// swallows stray taps) -> detail of one item in stock (a full-screen closer served before the
// item buttons takes the next tap anywhere) -> open -> closed by the close button.
class ItemWindow : public engine::Node {
public:
    static constexpr int kItemCount = Setting::kItemCount;

    // Builds the window and opens it once; null when a picture is missing.
    static ItemWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Shows the window with the detail view hidden; an item's empty mark shows exactly when
    // none is held, its button exactly when some is.
    void openWindow();
    void closeWindow();

    // Item buttons: item N - 1 opens its detail view when it is in stock.
    void tapItem1();
    void tapItem2();
    void tapItem3();
    void tapItem4();
    void tapItem5();
    void tapItem6();
    void tapItem7();
    void tapItem8();
    void tapItem9();
    void tapItem10();
    void tapItem11();
    void tapItem12();

    // Fills the detail view with the item's picture and count (its units digit) and shows the
    // closer; the caller shows the picture.
    void changeSubWindow(int item);
    // The detail closer: hides the detail view.
    void tapCancel();
    void closeSubWindow();
    // The blocker: swallows taps outside the buttons.
    void tapEntire();

    engine::Sprite* getDetailPicture() const;
    engine::MenuItem* getDetailCloser() const;
    CustomInterger* getCountDisplay() const;
    // Item 0-11.
    engine::Sprite* getEmptyMark(int item) const;
    engine::MenuItem* getItemButton(int item) const;

private:
    void tapItem(int item);

    WindowLayout layout_;
    Setting* setting_ = nullptr;
};
