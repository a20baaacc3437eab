// The inside view of one guest room: furniture upgrades, bed making and the price window.
#pragma once

#include <array>
#include <cassert>

#include "engine/input/Menu.h"
#include "engine/input/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "game/save/Setting.h"
#include "game/ui/WindowLayout.h"

class GoldWindow;
class PriceWindow;
class RoomTutorial;

// Hidden until the preparation phase enters it. A furniture tap opens the reinforce window
// (offer, answered by yes or no); yes shows the bought or the shortage picture, which closes
// after 2.0 s or at the next touch. Which beds are unmade is held in memory only: the start of
// every preparation phase sets it anew from the rooms' parties.
class Room : public engine::Node {
public:
    // One bed for each member of the room's party.
    static constexpr int kBedCount = Setting::kMemberCount;
    // Interior slots of the pieces, as the save record numbers them.
    static constexpr int kSlotBed = 0;
    static constexpr int kSlotSofa = 1;
    static constexpr int kSlotBath = 2;
    static constexpr int kSlotTable = 3;
    static constexpr int kSlotFloor = 4;
    static constexpr int kPieceCount = Setting::kRatedInteriorSlotCount;
    static constexpr float kResultTime = 2.0f;  // seconds the bought or shortage picture stays

    // Rooms 0-7. Null when a picture is missing.
    static Room* create(int roomIndex, Setting& setting);
    // The view of room `roomIndex`; what create() makes.
    bool init(int roomIndex, Setting& setting);
    bool init() override;

    // The guided first day, or null; not owned (the main layer outlives every room). Handed on
    // to the price window.
    void setTutorial(RoomTutorial* tutorial);

    // Called by the preparation phase when the player walks in and out.
    void inRoom();
    void outRoom();
    // Bed k is unmade when beds[k] is set (last night's member k slept there).
    void prepareBedMaking(const bool beds[kBedCount]);
    // Every piece drawn from its saved grade, unmade beds included.
    void changeInterior();

    // Menu callbacks.
    // Makes every bed of the room at once.
    void makeBed();
    // Makes the beds if any is unmade, else offers the bed upgrade.
    void tapBed();
    void tapSofa() { offerUpgrade(kSlotSofa); }
    void tapBath() { offerUpgrade(kSlotBath); }
    void tapTable() { offerUpgrade(kSlotTable); }
    void tapFloor() { offerUpgrade(kSlotFloor); }
    void tapYes();
    // The no button, and any touch while the result picture shows.
    void tapNo();
    // The block layer under the offer: swallows the touch and does nothing else.
    void tapEntire() {}

    // Steps of the purchase and of entering the room.
    void displayShortage();
    void autoCloseReinforceWindow();
    void delayTutorial5();
    void showIconAd();

    int getRoomIndex() const { return roomIndex_; }
    // The store the room was made with; its windows are made with it too.
    Setting& setting() const { return *setting_; }
    // Read by the lodging decision: at least one bed is unmade.
    bool isBedsUnmade() const { return bedsUnmade_; }
    bool isBedUnmade(int bed) const
    {
        assert(bed >= 0 && bed < kBedCount);
        return bedUnmade_[bed];
    }
    int getSelectedSlot() const { return selectedSlot_; }
    PriceWindow* getPriceWindow() const;
    GoldWindow* getGoldWindow() const;
    engine::Sprite* getBlackOverlay() const;
    engine::Sprite* getReinforceWindow() const;
    engine::Menu* getYesNoMenu() const;
    engine::Menu* getBlockLayer() const;
    engine::Menu* getCloseLayer() const;
    // The furniture button of an interior slot 0-4 (the bed slot answers bed 0).
    engine::MenuItemSprite* getPieceItem(int slot) const;
    engine::MenuItemSprite* getBedItem(int bed) const;

private:
    // Opens the reinforce window on the upgrade of one interior slot.
    void offerUpgrade(int slot);
    void hideReinforceWindow();
    // Both frames of a furniture button show that picture.
    static void setItemPicture(engine::MenuItemSprite* item, const char* format, int number,
                               int slot);
    bool isTutorialAtStep(int step) const;

    int roomIndex_ = 0;
    WindowLayout layout_;
    int selectedSlot_ = 0;
    bool bedsUnmade_ = false;
    std::array<bool, kBedCount> bedUnmade_{};
    RoomTutorial* tutorial_ = nullptr;
    Setting* setting_ = nullptr;
};
