// The inside view of a guest room: layout, furniture upgrades, bed making, entering and leaving.
#include "game/inn/Room.h"

#include <cassert>
#include <cstdio>
#include <new>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "engine/input/MenuItemImage.h"
#include "game/host/AdViewManager.h"
#include "game/inn/PriceWindow.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ScreenParts.h"

namespace {

// The picture name and the rectangle its button shows, by interior slot.
struct Piece {
    // The middle part of each picture file name: "sofa" with number 2 becomes "i_sofa_2.png"
    // through pictureName.
    const char* name;
    float width;
    float height;
};
// Read by interior slot number, so the order must match the kSlot constants of Room: bed 0, sofa
// 1, bath 2, table 3, floor 4.
constexpr Piece kPieces[Room::kPieceCount] = {
    {"bed", 80.0f, 160.0f},    {"sofa", 160.0f, 80.0f},   {"bath", 160.0f, 80.0f},
    {"table", 160.0f, 160.0f}, {"floor", 480.0f, 560.0f},
};

// Bed k stands at (kBedX[k], kBedY[k]): beds 0 and 1 share the row at y 568, beds 2 and 3 the row
// at y 328.
constexpr float kBedX[Room::kBedCount] = {120.0f, 520.0f, 120.0f, 520.0f};
constexpr float kBedY[Room::kBedCount] = {568.0f, 568.0f, 328.0f, 328.0f};

// The furniture keeps the default menu priority; the floor under it comes after.
constexpr int kFloorPriority = -127;
// A lower number is asked first. The close layer (-131) comes before the yes and no buttons
// (-130), and these come before the block layer (-129), which would otherwise swallow the taps
// meant for them.
constexpr int kYesNoPriority = -130;
constexpr int kBlockLayerPriority = -129;
constexpr int kCloseLayerPriority = -131;

// The tutorial's furnishing lesson: the sofa is the one piece it lets the player buy.
constexpr int kFurnishLessonStep = 12;
constexpr float kLessonPause = 2.2f;  // seconds from the purchase to the next lesson
constexpr float kFadeTime = 0.4f;

constexpr int kMaxOfferedGrade = 3;  // from grade 4 on nothing is offered

// "i_%s_%d.png"-style names: the piece's name and the number shown (grade + 1).
std::string pictureName(const char* format, int slot, int number)
{
    // snprintf cuts a name that is too long instead of writing past the buffer; the longest name
    // built here, such as "w_table_4b.png", fits easily.
    char name[48];
    std::snprintf(name, sizeof name, format, kPieces[slot].name, number);
    return name;
}

// Grades are read from the save record each time and not kept in the room, so a purchase shows at
// the next redraw. A saved grade out of range comes back as 0.
std::int32_t gradeOf(int room, int slot)
{
    return Setting::sharedInstance()->loadInteriorGrade(room, slot);
}

}  // namespace

// The index must be in range: the assert is gone in builds with NDEBUG. On success the caller gets
// an autoreleased room and must add it to a parent or retain it to keep it.
Room* Room::create(int roomIndex)
{
    assert(roomIndex >= 0 && roomIndex < Setting::kRoomCount);
    auto* room = new (std::nothrow) Room();
    if (room == nullptr) {
        return nullptr;
    }
    // Set before init, which already uses the index for the price window and for reading the
    // furniture grades.
    room->roomIndex_ = roomIndex;
    if (!room->init()) {
        room->release();
        return nullptr;
    }
    room->autorelease();
    return room;
}

// Builds the room from back to front and gives up with false at the first part that cannot be
// made; create then releases the half-built room. Later methods therefore use the members without
// null checks.
bool Room::init()
{
    if (!Node::init()) {
        return false;
    }
    if (screenparts::placeCornerSprite(this, "room.png", {0.0f, 0.0f}, 0, true) == nullptr) {
        return false;
    }

    floorItem_ = addPiece(kSlotFloor, 320.0f, 528.0f, 6, [this](engine::Ref*) { tapFloor(); });
    tableItem_ = addPiece(kSlotTable, 320.0f, 488.0f, 8, [this](engine::Ref*) { tapTable(); });
    sofaItem_ = addPiece(kSlotSofa, 480.0f, 768.0f, 8, [this](engine::Ref*) { tapSofa(); });
    bathItem_ = addPiece(kSlotBath, 160.0f, 768.0f, 8, [this](engine::Ref*) { tapBath(); });
    for (int bed = 0; bed < kBedCount; ++bed) {
        bedItems_[bed] =
            addPiece(kSlotBed, kBedX[bed], kBedY[bed], 8, [this](engine::Ref*) { tapBed(); });
        if (!bedItems_[bed]) {
            return false;
        }
    }
    if (!floorItem_ || !tableItem_ || !sofaItem_ || !bathItem_) {
        return false;
    }
    // addPiece puts every piece in a menu of its own, so the item's parent is a menu that holds
    // the floor alone. The pieces standing on the floor get a touch before it does.
    static_cast<engine::Menu*>(floorItem_->getParent())->setTouchPriority(kFloorPriority);

    blackOverlay_ = engine::Sprite::create("black_room.png");
    priceWindow_ = PriceWindow::create(roomIndex_, 1);
    goldWindow_ = GoldWindow::create();
    // Only a starting picture: offerUpgrade loads the one for the chosen piece and grade before it
    // shows the window.
    reinforceWindow_ = engine::Sprite::create("w_sofa_1.png");
    engine::MenuItemImage* yes =
        engine::MenuItemImage::create("w_yes.png", "", [this](engine::Ref*) { tapYes(); });
    engine::MenuItemImage* no =
        engine::MenuItemImage::create("w_no.png", "", [this](engine::Ref*) { tapNo(); });
    if (!blackOverlay_ || !priceWindow_ || !goldWindow_ || !reinforceWindow_ || yes == nullptr ||
        no == nullptr) {
        return false;
    }

    // Anchored at its corner, so the tenfold scale stretches the picture away from the room's
    // origin and not to both sides of its middle.
    blackOverlay_->setAnchorPoint({0.0f, 0.0f});
    blackOverlay_->setScale(10.0f);
    addChild(blackOverlay_, 15);
    priceWindow_->setPosition(20.0f, 888.0f);
    // One above the black overlay at 15, so the price plate is not darkened while the room fades
    // in.
    addChild(priceWindow_, 16);
    goldWindow_->setPosition(440.0f, 888.0f);
    addChild(goldWindow_, 4);
    reinforceWindow_->setPosition(320.0f, 600.0f);
    reinforceWindow_->setVisible(false);
    addChild(reinforceWindow_, 10);

    yes->setPosition(220.0f, 460.0f);
    no->setPosition(420.0f, 460.0f);
    yesNoMenu_ = engine::Menu::create(yes, no);
    if (!yesNoMenu_) {
        return false;
    }
    yesNoMenu_->setTouchPriority(kYesNoPriority);
    yesNoMenu_->setVisible(false);
    addChild(yesNoMenu_, 10);
    // The two catchers take turns: this one is on while the offer waits for an answer, the close
    // layer while the result picture shows.
    blockLayer_ = screenparts::placeCatcher(this, kBlockLayerPriority, 12,
                                            [this](engine::Ref*) { tapEntire(); });
    closeLayer_ =
        screenparts::placeCatcher(this, kCloseLayerPriority, 12, [this](engine::Ref*) { tapNo(); });
    if (!blockLayer_ || !closeLayer_) {
        return false;
    }

    setVisible(false);
    // Must come after all pieces exist, because it sets a picture on every furniture button.
    changeInterior();
    return true;
}

// Makes one furniture button in a menu of its own, starting with the picture of grade 0 (number
// 1). The normal and selected frames are two sprites, since a node can have only one parent.
// Returns null if any part fails, which makes init fail.
engine::MenuItemSprite* Room::addPiece(int slot, float x, float y, int z,
                                       engine::MenuItem::Callback callback)
{
    const engine::Rect rect(0.0f, 0.0f, kPieces[slot].width, kPieces[slot].height);
    const std::string file = pictureName("i_%s_%d.png", slot, 1);
    engine::Sprite* normal = engine::Sprite::create(file, rect);
    engine::Sprite* selected = engine::Sprite::create(file, rect);
    if (normal == nullptr || selected == nullptr) {
        return nullptr;
    }
    engine::MenuItemSprite* item =
        engine::MenuItemSprite::create(normal, selected, std::move(callback));
    if (item == nullptr) {
        return nullptr;
    }
    item->setPosition(x, y);
    engine::Menu* menu = engine::Menu::create(item);
    if (menu == nullptr) {
        return nullptr;
    }
    addChild(menu, z);
    return item;
}

// Needs a room whose init succeeded, because the price window must already exist.
void Room::setTutorial(RoomTutorial* tutorial)
{
    tutorial_ = tutorial;
    priceWindow_->setTutorial(tutorial);
}

engine::MenuItemSprite* Room::getPieceItem(int slot) const
{
    switch (slot) {
        case kSlotBed:
            return bedItems_[0].get();
        case kSlotSofa:
            return sofaItem_.get();
        case kSlotBath:
            return bathItem_.get();
        case kSlotTable:
            return tableItem_.get();
        case kSlotFloor:
            return floorItem_.get();
        default:
            return nullptr;
    }
}

void Room::setItemPicture(engine::MenuItemSprite* item, const char* format, int number, int slot)
{
    // A missing picture keeps the old one; the cache has already said which file it was.
    engine::Texture2D* texture =
        engine::TextureCache::sharedInstance().addImage(pictureName(format, slot, number));
    if (texture == nullptr) {
        return;
    }
    const engine::Rect rect(0.0f, 0.0f, kPieces[slot].width, kPieces[slot].height);
    // Both frames get the new picture, so a pressed button does not fall back to an older grade.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        assert(sprite != nullptr && "furniture buttons are made of sprites");
        sprite->setTexture(texture);
        // The rectangle is set again along with the texture, so every grade is drawn at the size
        // listed in kPieces.
        sprite->setTextureRect(rect);
    }
}

// Draws all beds as made first and then lets prepareBedMaking put the unmade picture over those
// still flagged. Picture numbers start at 1, so grade 0 shows "i_bed_1.png".
void Room::changeInterior()
{
    const std::int32_t bedGrade = gradeOf(roomIndex_, kSlotBed);
    for (const auto& bed : bedItems_) {
        setItemPicture(bed, "i_%s_%d.png", bedGrade + 1, kSlotBed);
    }
    setItemPicture(sofaItem_, "i_%s_%d.png", gradeOf(roomIndex_, kSlotSofa) + 1, kSlotSofa);
    setItemPicture(bathItem_, "i_%s_%d.png", gradeOf(roomIndex_, kSlotBath) + 1, kSlotBath);
    setItemPicture(tableItem_, "i_%s_%d.png", gradeOf(roomIndex_, kSlotTable) + 1, kSlotTable);
    setItemPicture(floorItem_, "i_%s_%d.png", gradeOf(roomIndex_, kSlotFloor) + 1, kSlotFloor);
    // Passes a copy, because prepareBedMaking writes bedUnmade_ while it reads its argument.
    const std::array<bool, kBedCount> own = bedUnmade_;
    prepareBedMaking(own.data());
}

// With beds 0 and 3 set and bed grade 1, those two show "i_bed_2b.png" and bedsUnmade_ becomes
// true. A bed that is not set keeps its present picture; only changeInterior draws it as made.
void Room::prepareBedMaking(const bool beds[kBedCount])
{
    bedsUnmade_ = false;
    const std::int32_t bedGrade = gradeOf(roomIndex_, kSlotBed);
    for (int bed = 0; bed < kBedCount; ++bed) {
        bedUnmade_[bed] = beds[bed];
        if (beds[bed]) {
            bedsUnmade_ = true;
            setItemPicture(bedItems_[bed], "i_%s_%db.png", bedGrade + 1, kSlotBed);
        }
    }
}

void Room::makeBed()
{
    SoundManager::sharedInstance()->soundBed();
    // Both flags are cleared before the redraw, since changeInterior would otherwise draw the beds
    // as unmade again.
    bedsUnmade_ = false;
    bedUnmade_.fill(false);
    changeInterior();
}

void Room::tapBed()
{
    // offerUpgrade would refuse the bed during the tutorial anyway; this check also keeps bed
    // making out of it.
    if (Setting::sharedInstance()->isTutorial()) {
        return;
    }
    if (bedsUnmade_) {
        makeBed();
        return;
    }
    offerUpgrade(kSlotBed);
}

// Shows the offer and leaves the purchase to tapYes. A sofa of grade 1 is offered with
// "w_sofa_2.png", and buying it raises the grade to 2.
void Room::offerUpgrade(int slot)
{
    const std::int32_t grade = gradeOf(roomIndex_, slot);
    // Grade 3 gets the last offer, which leads to grade 4; from then on a tap does nothing.
    if (grade > kMaxOfferedGrade) {
        return;
    }
    if (Setting::sharedInstance()->isTutorial()) {
        // During the tutorial only the sofa at the furnishing step passes. The step check also
        // proves that tutorial_ is not null for the calls below.
        if (slot != kSlotSofa || !isTutorialAtStep(kFurnishLessonStep)) {
            return;
        }
        tutorial_->hideTutorialWindow();
        tutorial_->hideFingertip();
        tutorial_->fingertipControl(13);
    }
    // Remembered for tapYes, which runs from a later touch and has no other way to know the piece.
    selectedSlot_ = slot;
    SoundManager::sharedInstance()->soundWindow();
    // A timed close still waiting from an earlier result would hide the new offer.
    reinforceWindow_->stopAllActions();
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(
            pictureName("w_%s_%d.png", slot, grade + 1))) {
        reinforceWindow_->setTexture(texture);
    }
    reinforceWindow_->setVisible(true);
    yesNoMenu_->setVisible(true);
    blockLayer_->setVisible(true);
    closeLayer_->setVisible(false);
}

// Decides the purchase from the grade and gold at the moment of the tap. Gold equal to the price
// is enough and leaves 0. Either way the window stays open with the result and closes by timer or
// touch.
void Room::tapYes()
{
    // Switches from offer to result: the buttons go, and the close layer now turns the next touch
    // into tapNo.
    yesNoMenu_->setVisible(false);
    blockLayer_->setVisible(false);
    closeLayer_->setVisible(true);

    Setting* setting = Setting::sharedInstance();
    // Read once before the save, so the price and the picture both belong to the offered upgrade:
    // from grade 1 the record gets 2 and the window shows "w_sofa_2b.png".
    const std::int32_t grade = gradeOf(roomIndex_, selectedSlot_);
    const std::int32_t price = Setting::loadUpgradePrice(selectedSlot_, grade);
    if (setting->gold() < price) {
        displayShortage();
    } else {
        if (setting->isTutorial() && isTutorialAtStep(kFurnishLessonStep)) {
            tutorial_->hideFingertip();
            // Runs on the room and not on the reinforce window, because closing that window stops
            // its actions and the next lesson would be lost.
            runAction(
                engine::Sequence::create(engine::DelayTime::create(kLessonPause),
                                         engine::CallFunc::create([this] { delayTutorial5(); })));
        }
        SoundManager::sharedInstance()->soundBuy();
        setting->saveGold(setting->gold() - price);
        setting->saveInteriorGrade(roomIndex_, selectedSlot_, grade + 1);
        if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(
                pictureName("w_%s_%db.png", selectedSlot_, grade + 1))) {
            reinforceWindow_->setTexture(texture);
        }
        goldWindow_->updateWindow();
        // The room's grade is asked for after the new piece is saved, so the price list gets the
        // grade that follows from the purchase.
        priceWindow_->changeGrade(setting->getRoomGrade(roomIndex_));
    }
    // Runs on the reinforce window itself, so hideReinforceWindow cancels it when a touch closes
    // the result early.
    reinforceWindow_->runAction(
        engine::Sequence::create(engine::DelayTime::create(kResultTime),
                                 engine::CallFunc::create([this] { autoCloseReinforceWindow(); })));
    changeInterior();
}

// Changes only the sound and the picture; gold and grade stay as they were, and tapYes starts the
// timed close.
void Room::displayShortage()
{
    SoundManager::sharedInstance()->soundBoo();
    if (engine::Texture2D* texture =
            engine::TextureCache::sharedInstance().addImage("w_shortage.png")) {
        reinforceWindow_->setTexture(texture);
    }
}

// Closes the result during the tutorial as well, when tapNo ignores every touch.
void Room::autoCloseReinforceWindow()
{
    hideReinforceWindow();
}

void Room::tapNo()
{
    // The tutorial's offer cannot be refused, and its result picture stays for the full time.
    if (Setting::sharedInstance()->isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundTap2();
    hideReinforceWindow();
}

// Brings the window back to its closed state from offer or result alike. Stopping the actions
// keeps an old timer from closing a later offer.
void Room::hideReinforceWindow()
{
    reinforceWindow_->setVisible(false);
    yesNoMenu_->setVisible(false);
    blockLayer_->setVisible(false);
    closeLayer_->setVisible(false);
    reinforceWindow_->stopAllActions();
}

void Room::delayTutorial5()
{
    // The tutorial may have been set to null during the pause since the purchase, so it is checked
    // again.
    if (tutorial_ == nullptr) {
        return;
    }
    tutorial_->openTutorial5();
    tutorial_->fingertipControl(6);
}

void Room::showIconAd()
{
    AdViewManager::showIconAd();
}

// Brings everything that may have changed since the last visit up to date: furniture, room grade,
// price cursor and gold. The black overlay fades over this for 0.4 s, and only then is the icon ad
// shown.
void Room::inRoom()
{
    Setting* setting = Setting::sharedInstance();
    if (setting->isTutorial() && tutorial_ != nullptr) {
        tutorial_->fingertipControl(4);
        runAction(engine::Sequence::create(
            engine::Show::create(), engine::FadeOut::create(kFadeTime),
            engine::CallFunc::create([this] { tutorial_->openTutorial4(); })));
    }
    setVisible(true);
    SoundManager::sharedInstance()->soundDoorOpen();
    priceWindow_->changePriceDisplay();
    blackOverlay_->runAction(
        engine::Sequence::create(engine::Show::create(), engine::FadeOut::create(kFadeTime),
                                 engine::CallFunc::create([this] { showIconAd(); })));
    // Needed on every entry, because prepareBedMaking alone does not redraw beds that are now
    // made.
    changeInterior();
    priceWindow_->changeGrade(setting->getRoomGrade(roomIndex_));
    priceWindow_->openWindow();
    goldWindow_->updateWindow();
    // Left visible, this layer would take the first touch in the room ahead of every button.
    closeLayer_->setVisible(false);
}

// Nothing is saved here: purchases were written when they were made, and unmade beds are kept in
// memory only.
void Room::outRoom()
{
    if (Setting::sharedInstance()->isTutorial() && tutorial_ != nullptr) {
        tutorial_->hideFingertip();
        runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { tutorial_->openTutorial6(); })));
    }
    setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    AdViewManager::hideIconAd();
}

// False without a tutorial, so a caller that gets true may use tutorial_ without its own null
// check.
bool Room::isTutorialAtStep(int step) const
{
    return tutorial_ != nullptr && tutorial_->tutorialStep() == step;
}
