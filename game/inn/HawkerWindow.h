// The merchant's window: one item offered for gold, with a shortage note.
#pragma once

#include <functional>

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

class GoldWindow;
class Setting;

// While shown a full-screen blocker keeps taps from the inn behind. After a refused purchase
// the shortage note and a full-screen close layer show, so the next tap anywhere closes the
// window. Hidden after creation.
class HawkerWindow : public engine::Node {
public:
    // Null when a picture is missing.
    static HawkerWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Offers item 0-11: shows the window with its picture "w_buy_<item + 1>.png".
    void openWindow(int item);
    // The buy button: with more gold than the price (exactly the price is not enough) buys
    // one of the item while its stock is at most 4, and hands the sale to the deal callback;
    // without, the shortage note.
    void tapYes();
    void closeWindow();
    // The blocker: swallows the tap.
    void tapEntire();

    // The gold counter a purchase brings up to date, and who settles the room's offer.
    void setGoldCounter(GoldWindow* counter);
    void setDealCallback(std::function<void()> deal) { deal_ = std::move(deal); }

    // The item on offer, 0-11 (-1 before the first opening).
    int getItem() const { return item_; }
    engine::Sprite* getOfferPicture() const;
    engine::MenuItem* getBuyButton() const;
    engine::MenuItem* getCloseButton() const;
    engine::MenuItem* getShortageNote() const;
    engine::MenuItem* getBlocker() const;
    engine::MenuItem* getCloseAnywhere() const;

private:
    WindowLayout layout_;
    int item_ = -1;
    engine::RefPtr<GoldWindow> goldCounter_;
    std::function<void()> deal_;
    Setting* setting_ = nullptr;
};
