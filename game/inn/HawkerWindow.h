// The merchant's window: one item offered for gold, with a shortage note.
#pragma once

#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/ui/WindowLayout.h"

// While shown a full-screen blocker keeps taps from the inn behind. After a refused purchase
// the shortage note and a full-screen close layer show, so the next tap anywhere closes the
// window. Hidden after creation.
class HawkerWindow : public engine::Node {
public:
    // Null when a picture is missing.
    static HawkerWindow* create();
    bool init() override;

    // Offers item 0-11: shows the window with its picture "w_buy_<item + 1>.png".
    void openWindow(int item);
    void closeWindow();
    // The blocker: swallows the tap.
    void tapEntire();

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
};
