// The merchant's window: one item offered for gold, with a shortage note.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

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
    engine::Sprite* getOfferPicture() const { return offerPicture_.get(); }
    engine::MenuItem* getBuyButton() const { return buyButton_.get(); }
    engine::MenuItem* getCloseButton() const { return closeButton_.get(); }
    engine::MenuItem* getShortageNote() const { return shortageNote_.get(); }
    engine::MenuItem* getBlocker() const { return blocker_.get(); }
    engine::MenuItem* getCloseAnywhere() const { return closeAnywhere_.get(); }

private:
    engine::RefPtr<engine::Sprite> offerPicture_;
    engine::RefPtr<engine::MenuItem> buyButton_;
    engine::RefPtr<engine::MenuItem> closeButton_;
    engine::RefPtr<engine::MenuItem> shortageNote_;
    engine::RefPtr<engine::MenuItem> blocker_;
    engine::RefPtr<engine::MenuItem> closeAnywhere_;
    int item_ = -1;
};
