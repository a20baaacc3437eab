// The evening call and closing time: by chance a visitor calls at an occupied room, then the
// outer door and the close button come back and the rooms of lodging merchants blink; a
// blinking room's door opens the merchant window on that room's one item.
#pragma once

#include <array>

#include "game/save/Setting.h"
#include "game/screen/MainScreen.h"

class EveningCall {
public:
    static constexpr int kNoOffer = -1;

    explicit EveningCall(MainScreen& screen, Setting& setting) : screen_(screen), setting_(setting)
    {
    }

    // Status 10; a call happens with chance 0.3 + 0.1 per item 0 held, only for an occupied
    // room and never in the tutorial.
    void startCallGirlFase();
    // The visitor walks down to the called room, calls at its door and walks back out.
    void actCallGirl();
    // Status 9, closing time: the outer door and the close button come back.
    void endCallGirlFase();
    // Each merchant-led room offers one item (none once 48 items are held in all).
    void selectMerchantItem();
    // The rooms whose offer is still in stock blink; the others stop.
    void flashEnableMerchantRoom();
    // After a purchase the merchant room's offer is sold.
    void dealItem();
    // A room door at closing time, room 0-7: the merchant window for its offer.
    void tapDoor(int room);

    // The reception clears every room's offer when it starts.
    void clearMerchantOffers() { merchantOffers_.fill(kNoOffer); }
    // Item 0-11 room 0-7 offers, or kNoOffer.
    int getMerchantOffer(int room) const { return merchantOffers_.at(room); }
    int getCalledRoom() const { return calledRoom_; }

private:
    MainScreen& screen_;
    Setting& setting_;
    int calledRoom_ = 0;
    int merchantRoom_ = 0;
    std::array<int, Setting::kRoomCount> merchantOffers_{kNoOffer, kNoOffer, kNoOffer, kNoOffer,
                                                         kNoOffer, kNoOffer, kNoOffer, kNoOffer};
};
