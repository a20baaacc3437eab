// The inside view of a guest room: layout, furniture upgrades, bed making, entering and leaving.
#include "game/inn/Room.h"

#include <cassert>
#include <cstdio>
#include <new>
#include <string>

#include "engine/action/Actions.h"
#include "engine/core/TextureCache.h"
#include "game/host/AdViewManager.h"
#include "game/inn/PriceWindow.h"
#include "game/inn/RoomTutorial.h"
#include "game/save/PayGold.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = Room;

// The picture name and the rectangle its button shows, by interior slot.
struct Piece {
    // It goes into the picture file names: "bed" with number 2 and the format "i_%s_%d.png" gives
    // "i_bed_2.png".
    const char* name;
    // Used twice, for the cut in kLayout and for the rectangle in setItemPicture, so a button
    // keeps its size when its picture changes.
    engine::Size size;
};
// Indexed by the Room::kSlot... constants, so the entries have to stay in slot order. Another
// order would pair a piece with the picture and size of its neighbour.
constexpr Piece kPieces[Room::kPieceCount] = {
    {"bed", {80.0f, 160.0f}},    {"sofa", {160.0f, 80.0f}},   {"bath", {160.0f, 80.0f}},
    {"table", {160.0f, 160.0f}}, {"floor", {480.0f, 560.0f}},
};

// The ids run in the same order as the rows of kLayout, and the getters at the end look their
// nodes up by them. kBedMenu and kBed stand for kBedCount nodes each, so a bed is found by id and
// index together.
enum Part {
    kRoomPicture,
    kFloorMenu,
    kFloor,
    kTableMenu,
    kTable,
    kSofaMenu,
    kSofa,
    kBathMenu,
    kBath,
    kBedMenu,
    kBed,
    kBlackOverlay,
    kPriceWindow,
    kGoldWindow,
    kReinforceWindow,
    kYesNoMenu,
    kYes,
    kNo,
    kBlockLayer,
    kCloseLayer,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kRoomWindow;
// The levels rise from the floor through the furniture and the dialog to the tap catchers. The
// black overlay at 15 lies above them all, and the price window at 16 above even that.
constexpr int kFloorZ = 6;
constexpr int kFurnitureZ = 8;
constexpr int kDialogZ = 10;
constexpr int kCatcherZ = 12;
constexpr engine::Vec2 kCorner(0.0f, 0.0f);
// Two beds to a row from the top, 400 points apart.
constexpr Place kBeds = grid({120.0f, 568.0f}, {400.0f, 0.0f}, 2, {0.0f, -240.0f});

// Called while Room::init() builds the layout, so the room index and the setting have to be stored
// before the build starts.
engine::Node* makePriceWindow(engine::Node& node)
{
    Room& room = static_cast<Room&>(node);
    return PriceWindow::create(room.getRoomIndex(), 1, room.setting());
}

engine::Node* makeGoldWindow(engine::Node& room)
{
    return GoldWindow::create(static_cast<Room&>(room).setting());
}

// The furniture keeps the default menu priority; the floor under it comes after. The dialog's
// yes/no menu is served before the block layer under the offer, the close layer of the result
// picture before both.
// clang-format off
constexpr Row kLayout[] = {
    picture(kRoomPicture,     kWindow,    "room.png",       {0, 0},     0).anchoredAt(kCorner),
    menu(kFloorMenu,          kWindow,    touchpriority::kBattleCatcher, kFloorZ),
    button(kFloor,            kFloorMenu, "i_floor_1.png",  {320, 528}, tap<&W::tapFloor>)
        .cutTo(kPieces[Room::kSlotFloor].size),
    menu(kTableMenu,          kWindow,    touchpriority::kStage, kFurnitureZ),
    button(kTable,            kTableMenu, "i_table_1.png",  {320, 488}, tap<&W::tapTable>)
        .cutTo(kPieces[Room::kSlotTable].size),
    menu(kSofaMenu,           kWindow,    touchpriority::kStage, kFurnitureZ),
    button(kSofa,             kSofaMenu,  "i_sofa_1.png",   {480, 768}, tap<&W::tapSofa>)
        .cutTo(kPieces[Room::kSlotSofa].size),
    menu(kBathMenu,           kWindow,    touchpriority::kStage, kFurnitureZ),
    button(kBath,             kBathMenu,  "i_bath_1.png",   {160, 768}, tap<&W::tapBath>)
        .cutTo(kPieces[Room::kSlotBath].size),
    menu(kBedMenu,            kWindow,    touchpriority::kStage, kFurnitureZ)
        .times(Room::kBedCount),
    button(kBed,              eachOn(kBedMenu), "i_bed_1.png", kBeds,   tap<&W::tapBed>)
        .cutTo(kPieces[Room::kSlotBed].size).times(Room::kBedCount),
    picture(kBlackOverlay,    kWindow,    "black_room.png", {0, 0},     15)
        .anchoredAt(kCorner).scaled(10.0f),
    made(kPriceWindow,        kWindow,    &makePriceWindow, {20, 888},  16),
    made(kGoldWindow,         kWindow,    &makeGoldWindow,  {440, 888}, 4),
    picture(kReinforceWindow, kWindow,    "w_sofa_1.png",   {320, 600}, kDialogZ).hidden(),
    menu(kYesNoMenu,          kWindow,    kBand.buttons(),  kDialogZ).hidden(),
    button(kYes,              kYesNoMenu, "w_yes.png",      {220, 460}, tap<&W::tapYes>)
        .withoutPressedImage(),
    button(kNo,               kYesNoMenu, "w_no.png",       {420, 460}, tap<&W::tapNo>)
        .withoutPressedImage(),
    catcher(kBlockLayer,      kWindow,    kBand.blocker(),  kCatcherZ,  tap<&W::tapEntire>),
    catcher(kCloseLayer,      kWindow,    kBand.overButtons(), kCatcherZ, tap<&W::tapNo>),
};
// clang-format on

// The tutorial's furnishing lesson: the sofa is the one piece it lets the player buy.
constexpr int kFurnishLessonStep = 12;
constexpr float kLessonPause = 2.2f;  // seconds from the purchase to the next lesson
// Shared by the black overlay's fade and the wait before the tutorial's next window in inRoom, so
// that both end together.
constexpr float kFadeTime = 0.4f;

// The last purchase goes from grade 3 to grade 4, whose pictures carry the number 5.
constexpr int kMaxOfferedGrade = 3;  // from grade 4 on nothing is offered

// "i_%s_%d.png"-style names: the piece's name and the number shown (grade + 1).
std::string pictureName(const char* format, int slot, int number)
{
    // The format has to take a string and then an int. The longest name asked for here, such as
    // "w_table_4b.png", fits easily, and snprintf would cut a longer one off instead of writing
    // past the end.
    char name[48];
    std::snprintf(name, sizeof name, format, kPieces[slot].name, number);
    return name;
}

std::int32_t gradeOf(const Setting& setting, int room, int slot)
{
    return setting.loadInteriorGrade(room, slot);
}

}  // namespace

// The index has to be in 0 to kRoomCount - 1. Only the assert checks it, so a build without
// asserts passes a wrong index on.
Room* Room::create(int roomIndex, Setting& setting)
{
    assert(roomIndex >= 0 && roomIndex < Setting::kRoomCount);
    return engine::createObject<Room>(roomIndex, setting);
}

// Both fields are set before init(), because the build reads them through the window makers and
// changeInterior reads the saved grades with them.
bool Room::init(int roomIndex, Setting& setting)
{
    setting_ = &setting;
    roomIndex_ = roomIndex;
    return init();
}

bool Room::init()
{
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    // The room stays hidden until inRoom shows it.
    setVisible(false);
    // The layout starts every piece with picture number 1; this puts in the pictures of the saved
    // grades.
    changeInterior();
    return true;
}

// Hands the tutorial on to the price window, which exists only after a successful init, so call
// this afterwards.
void Room::setTutorial(RoomTutorial* tutorial)
{
    tutorial_ = tutorial;
    getPriceWindow()->setTutorial(tutorial);
}

void Room::setItemPicture(engine::MenuItemSprite* item, const char* format, int number, int slot)
{
    // A missing picture keeps the old one; the cache has already said which file it was.
    engine::Texture2D* texture =
        engine::TextureCache::sharedInstance().addImage(pictureName(format, slot, number));
    if (texture == nullptr) {
        return;
    }
    const engine::Rect rect(0.0f, 0.0f, kPieces[slot].size.width, kPieces[slot].size.height);
    // The normal and the pressed image both change, or the piece would fall back to its old look
    // while a finger is on it.
    for (engine::Node* image : {item->getNormalImage(), item->getSelectedImage()}) {
        auto* sprite = dynamic_cast<engine::Sprite*>(image);
        assert(sprite != nullptr && "furniture buttons are made of sprites");
        sprite->setTexture(texture);
        sprite->setTextureRect(rect);
    }
}

// Repaints each piece from its saved grade; the number shown is one higher, so grade 0 gives
// "i_sofa_1.png". The beds are first painted as made, and the unmade ones are then painted over by
// prepareBedMaking.
void Room::changeInterior()
{
    const std::int32_t bedGrade = gradeOf(*setting_, roomIndex_, kSlotBed);
    for (int bed = 0; bed < kBedCount; ++bed) {
        setItemPicture(getBedItem(bed), "i_%s_%d.png", bedGrade + 1, kSlotBed);
    }
    for (int slot : {kSlotSofa, kSlotBath, kSlotTable, kSlotFloor}) {
        setItemPicture(getPieceItem(slot), "i_%s_%d.png", gradeOf(*setting_, roomIndex_, slot) + 1,
                       slot);
    }
    // prepareBedMaking writes bedUnmade_ while it reads its argument, so it gets a copy. Passing
    // the room's own flags back leaves them as they were and only restores the unmade pictures.
    const std::array<bool, kBedCount> own = bedUnmade_;
    prepareBedMaking(own.data());
}

// Takes over the flags and repaints just the beds marked true. A bed that turns from unmade to
// made gets its made picture from the next changeInterior, not from here. bedsUnmade_ ends up true
// when at least one flag is.
void Room::prepareBedMaking(const bool beds[kBedCount])
{
    bedsUnmade_ = false;
    const std::int32_t bedGrade = gradeOf(*setting_, roomIndex_, kSlotBed);
    for (int bed = 0; bed < kBedCount; ++bed) {
        bedUnmade_[bed] = beds[bed];
        if (beds[bed]) {
            bedsUnmade_ = true;
            setItemPicture(getBedItem(bed), "i_%s_%db.png", bedGrade + 1, kSlotBed);
        }
    }
}

// One tap makes all the beds of the room at once. The flags are cleared before changeInterior,
// which would otherwise paint the unmade pictures again.
void Room::makeBed()
{
    SoundManager::sharedInstance()->soundBed();
    bedsUnmade_ = false;
    bedUnmade_.fill(false);
    changeInterior();
}

// Unmade beds take the tap first; an upgrade is offered only by a later tap, once they are made.
// During the tutorial the beds do not react.
void Room::tapBed()
{
    if (setting_->isTutorial()) {
        return;
    }
    if (bedsUnmade_) {
        makeBed();
        return;
    }
    offerUpgrade(kSlotBed);
}

void Room::offerUpgrade(int slot)
{
    const std::int32_t grade = gradeOf(*setting_, roomIndex_, slot);
    if (grade > kMaxOfferedGrade) {
        return;
    }
    if (setting_->isTutorial()) {
        // A true isTutorialAtStep also proves that tutorial_ is set, which the calls below rely
        // on.
        if (slot != kSlotSofa || !isTutorialAtStep(kFurnishLessonStep)) {
            return;
        }
        tutorial_->hideTutorialWindow();
        tutorial_->hideFingertip();
        tutorial_->fingertipControl(13);
    }
    // Remembered for tapYes, which buys for this slot.
    selectedSlot_ = slot;
    SoundManager::sharedInstance()->soundWindow();
    // An earlier result picture may still have its closing timer running; left alone, it would
    // close this new offer.
    getReinforceWindow()->stopAllActions();
    if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(
            pictureName("w_%s_%d.png", slot, grade + 1))) {
        getReinforceWindow()->setTexture(texture);
    }
    getReinforceWindow()->setVisible(true);
    getYesNoMenu()->setVisible(true);
    // While the offer is open the block layer is on and the close layer off, so a tap beside the
    // buttons does not count as a refusal. tapYes swaps the two.
    getBlockLayer()->setVisible(true);
    getCloseLayer()->setVisible(false);
}

// Buys the next grade for the slot set by offerUpgrade, then turns the offer window into a result
// picture that closes by itself or by a tap.
void Room::tapYes()
{
    getYesNoMenu()->setVisible(false);
    getBlockLayer()->setVisible(false);
    getCloseLayer()->setVisible(true);

    // The grade before the purchase. It sets the price, the grade to save and the result picture's
    // number.
    const std::int32_t grade = gradeOf(*setting_, roomIndex_, selectedSlot_);
    const std::int32_t price = Setting::loadUpgradePrice(selectedSlot_, grade);
    // The new grade is saved through the callable given to payGold. It captures the local grade by
    // reference, so it must not be kept beyond this call.
    if (!payGold(*setting_, price,
                 [&] { setting_->saveInteriorGrade(roomIndex_, selectedSlot_, grade + 1); })) {
        displayShortage();
    } else {
        if (setting_->isTutorial() && isTutorialAtStep(kFurnishLessonStep)) {
            tutorial_->hideFingertip();
            // Runs on the room and not on the offer window, whose actions are all stopped when it
            // closes; the next lesson would be lost with them.
            runAction(
                engine::Sequence::create(engine::DelayTime::create(kLessonPause),
                                         engine::CallFunc::create([this] { delayTutorial5(); })));
        }
        SoundManager::sharedInstance()->soundBuy();
        if (engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(
                pictureName("w_%s_%db.png", selectedSlot_, grade + 1))) {
            getReinforceWindow()->setTexture(texture);
        }
        getGoldWindow()->updateWindow();
        // The new piece may have raised the room's grade, so the price window is given the current
        // one.
        getPriceWindow()->changeGrade(setting_->getRoomGrade(roomIndex_));
    }
    // Started for a purchase and a shortage alike, so either picture goes away without a tap.
    getReinforceWindow()->runAction(
        engine::Sequence::create(engine::DelayTime::create(kResultTime),
                                 engine::CallFunc::create([this] { autoCloseReinforceWindow(); })));
    changeInterior();
}

// Puts the shortage picture into the offer window; the timer started in tapYes closes it.
void Room::displayShortage()
{
    SoundManager::sharedInstance()->soundBoo();
    if (engine::Texture2D* texture =
            engine::TextureCache::sharedInstance().addImage("w_shortage.png")) {
        getReinforceWindow()->setTexture(texture);
    }
}

void Room::autoCloseReinforceWindow()
{
    // Does not go through tapNo, which ignores the call during the tutorial and would leave the
    // result picture open.
    hideReinforceWindow();
}

// Serves the no button and the close layer over the result picture. During the tutorial it does
// nothing, so an offer can only be accepted and the result closes by its timer.
void Room::tapNo()
{
    if (setting_->isTutorial()) {
        return;
    }
    SoundManager::sharedInstance()->soundTap2();
    hideReinforceWindow();
}

void Room::hideReinforceWindow()
{
    getReinforceWindow()->setVisible(false);
    getYesNoMenu()->setVisible(false);
    getBlockLayer()->setVisible(false);
    getCloseLayer()->setVisible(false);
    // Drops the closing timer when a tap closed the window first.
    getReinforceWindow()->stopAllActions();
}

void Room::delayTutorial5()
{
    // This runs kLessonPause seconds after the purchase, and the tutorial may have been taken away
    // by then.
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

// Brings the hidden room up to date on each entry, since grades and gold may have changed since
// the last visit, and lets the black overlay fade away over it. The icon ad comes only when the
// fade has ended.
void Room::inRoom()
{
    if (setting_->isTutorial() && tutorial_ != nullptr) {
        tutorial_->fingertipControl(4);
        runAction(engine::Sequence::create(
            engine::Show::create(), engine::FadeOut::create(kFadeTime),
            engine::CallFunc::create([this] { tutorial_->openTutorial4(); })));
    }
    setVisible(true);
    SoundManager::sharedInstance()->soundDoorOpen();
    getPriceWindow()->changePriceDisplay();
    getBlackOverlay()->runAction(
        engine::Sequence::create(engine::Show::create(), engine::FadeOut::create(kFadeTime),
                                 engine::CallFunc::create([this] { showIconAd(); })));
    changeInterior();
    getPriceWindow()->changeGrade(setting_->getRoomGrade(roomIndex_));
    getPriceWindow()->openWindow();
    getGoldWindow()->updateWindow();
    getCloseLayer()->setVisible(false);
}

void Room::outRoom()
{
    if (setting_->isTutorial() && tutorial_ != nullptr) {
        tutorial_->hideFingertip();
        runAction(engine::Sequence::create(
            engine::CallFunc::create([this] { tutorial_->openTutorial6(); })));
    }
    setVisible(false);
    SoundManager::sharedInstance()->soundDoorOpen();
    // The entering fade ends in showing the icon ad; a fade cut short by leaving must not
    // bring it up over the inn view after the hide. The next entering fades from black again.
    getBlackOverlay()->stopAllActions();
    AdViewManager::hideIconAd();
}

// False without a tutorial, so callers need no null check of their own.
bool Room::isTutorialAtStep(int step) const
{
    return tutorial_ != nullptr && tutorial_->tutorialStep() == step;
}

PriceWindow* Room::getPriceWindow() const
{
    return layout_.made<PriceWindow>(kPriceWindow);
}

GoldWindow* Room::getGoldWindow() const
{
    return layout_.made<GoldWindow>(kGoldWindow);
}

engine::Sprite* Room::getBlackOverlay() const
{
    return layout_.sprite(kBlackOverlay);
}

engine::Sprite* Room::getReinforceWindow() const
{
    return layout_.sprite(kReinforceWindow);
}

engine::Menu* Room::getYesNoMenu() const
{
    return layout_.menu(kYesNoMenu);
}

engine::Menu* Room::getBlockLayer() const
{
    return layout_.menu(kBlockLayer);
}

engine::Menu* Room::getCloseLayer() const
{
    return layout_.menu(kCloseLayer);
}

// For the bed slot this gives the first bed only; code that has to reach them all loops over
// getBedItem, as changeInterior does. An unknown slot gives nullptr, which setItemPicture does not
// accept.
engine::MenuItemSprite* Room::getPieceItem(int slot) const
{
    switch (slot) {
        case kSlotBed:
            return getBedItem(0);
        case kSlotSofa:
            return layout_.button(kSofa);
        case kSlotBath:
            return layout_.button(kBath);
        case kSlotTable:
            return layout_.button(kTable);
        case kSlotFloor:
            return layout_.button(kFloor);
        default:
            return nullptr;
    }
}

// kBed is one layout row repeated kBedCount times, and the index picks the copy.
engine::MenuItemSprite* Room::getBedItem(int bed) const
{
    assert(bed >= 0 && bed < kBedCount);
    return layout_.button(kBed, bed);
}
