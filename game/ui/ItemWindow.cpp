// The item window's parts, its stock marks and the detail view of one item.
#include "game/ui/ItemWindow.h"

#include <string>
#include <vector>

#include "engine/core/TextureCache.h"
#include "engine/input/Menu.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/ScreenParts.h"

namespace {

// Shows twelve stock slots on a frame picture, with one detail picture reused for whichever item
// is tapped. init builds the nodes once and ends in openWindow, which reads the counts from the
// save record and shows either the button or the empty mark of each slot. A tap goes through its
// numbered method to tapItem, which reads the count again and lets changeSubWindow fill the
// detail; tapCancel takes it down. The slots are refreshed by openWindow alone, so a count that
// changes while the window is open leaves them as they were.
constexpr int kButtonPriority = -131;
// Lower numbers are served first, so the blocker comes after the buttons and gets the touches they
// did not claim.
constexpr int kBlockerPriority = -130;
// Served before the item buttons, so that while the detail is open any tap closes it.
constexpr int kCloserPriority = -132;

constexpr int kMenuZ = 8;
constexpr int kMarkZ = 2;
constexpr int kDetailZ = 2;
constexpr int kCountZ = 2;

// Places on the frame picture.
constexpr engine::Vec2 kCloseButton(362.0f, 442.0f);
constexpr engine::Vec2 kDetailPicture(200.0f, 240.0f);
// On the detail picture.
constexpr engine::Vec2 kCountDisplay(212.0f, 80.0f);

constexpr float kItemButtonScale = 1.3f;
// One cell shows the units digit alone: a count of 12 reads as 2.
constexpr int kCountDigits = 1;
constexpr int kDigitWidth = 28;
constexpr int kDigitHeight = 25;
constexpr int kDigitSpacing = -2;

// Four to a row from the top; the buttons sit a little above the marks they belong to.
engine::Vec2 itemButtonPlace(int item)
{
    // The remainder picks the column and the quotient the row: item 6 is column 2 of row 1, so x
    // is 64 + 180 = 244 and y is 365 - 135 = 230.
    return {64.0f + 90.0f * static_cast<float>(item % 4),
            365.0f - 135.0f * static_cast<float>(item / 4)};
}

engine::Vec2 emptyMarkPlace(int item)
{
    // The same grid as the buttons but 15 lower, so item 6 has its mark at (244, 215). A change to
    // the column or row step has to be made in both functions.
    return {64.0f + 90.0f * static_cast<float>(item % 4),
            350.0f - 135.0f * static_cast<float>(item / 4)};
}

std::string itemPicture(const char* format, int item)
{
    // Items count from 0 but the picture names from 1: item 0 uses "w_item_1.png".
    return screenparts::numberedPicture(format, item + 1);
}

// Indexed by item, so the order must follow the numbers in the names. If kItemCount grew without
// new entries here, the rest would be null member pointers, and calling one is undefined.
constexpr void (ItemWindow::*kItemTaps[ItemWindow::kItemCount])() = {
    &ItemWindow::tapItem1, &ItemWindow::tapItem2,  &ItemWindow::tapItem3,  &ItemWindow::tapItem4,
    &ItemWindow::tapItem5, &ItemWindow::tapItem6,  &ItemWindow::tapItem7,  &ItemWindow::tapItem8,
    &ItemWindow::tapItem9, &ItemWindow::tapItem10, &ItemWindow::tapItem11, &ItemWindow::tapItem12,
};

}  // namespace

ItemWindow* ItemWindow::create()
{
    return engine::createObject<ItemWindow>();
}

bool ItemWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = engine::Sprite::create("w_item.png");
    if (frame == nullptr) {
        return false;
    }
    addChild(frame, 0);

    std::vector<engine::MenuItem*> buttons;
    engine::MenuItem* close =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { closeWindow(); });
    if (close == nullptr) {
        return false;
    }
    close->setPosition(kCloseButton);
    buttons.push_back(close);
    for (int item = 0; item < kItemCount; ++item) {
        const auto tap = kItemTaps[item];
        // The callback copies the member pointer, because the local variable is gone by the time a
        // touch runs it.
        itemButtons_[item] = screenparts::pictureButton(
            "b_empty.png", [this, tap](engine::Ref*) { (this->*tap)(); });
        emptyMarks_[item] = engine::Sprite::create(itemPicture("w_item_s_%d.png", item));
        // Both pointers are tested before either is used, since the lines below call methods on
        // them directly.
        if (itemButtons_[item] == nullptr || emptyMarks_[item] == nullptr) {
            return false;
        }
        itemButtons_[item]->setPosition(itemButtonPlace(item));
        itemButtons_[item]->setScale(kItemButtonScale);
        buttons.push_back(itemButtons_[item].get());
        emptyMarks_[item]->setPosition(emptyMarkPlace(item));
        frame->addChild(emptyMarks_[item].get(), kMarkZ);
    }
    screenparts::placeMenu(frame, engine::Menu::createWithArray(buttons), kButtonPriority, kMenuZ,
                           true);

    // The first item's picture only brings the sprite into being; changeSubWindow swaps the
    // texture for the tapped item.
    detailPicture_ = engine::Sprite::create(itemPicture("w_item_%d.png", 0));
    if (detailPicture_ == nullptr) {
        return false;
    }
    detailPicture_->setPosition(kDetailPicture);
    detailPicture_->setVisible(false);
    frame->addChild(detailPicture_.get(), kDetailZ);
    countDisplay_ = CustomInterger::create();
    countDisplay_->prepareDigitCount(kCountDigits, kDigitWidth, kDigitHeight, true);
    countDisplay_->setDigitSpacing(kDigitSpacing);
    countDisplay_->setPosition(kCountDisplay);
    // As a child of the detail picture the count is shown and hidden with it, so no code here
    // switches it separately.
    detailPicture_->addChild(countDisplay_.get(), kCountZ);

    engine::MenuItem* blocker =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    detailCloser_ =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapCancel(); });
    if (blocker == nullptr || detailCloser_ == nullptr) {
        return false;
    }
    blocker->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(blocker), kBlockerPriority, kMenuZ, true);
    detailCloser_->setScale(screenparts::kFullScreenScale);
    // The item is hidden, not its menu, which stays visible; showing the detail therefore only has
    // to switch this one item.
    detailCloser_->setVisible(false);
    screenparts::placeMenu(this, engine::Menu::create(detailCloser_.get()), kCloserPriority, kMenuZ,
                           true);

    // Must stay last: openWindow uses the detail picture and all twelve slots without null tests.
    openWindow();
    return true;
}

void ItemWindow::openWindow()
{
    setVisible(true);
    detailPicture_->setVisible(false);
    const Setting* setting = Setting::sharedInstance();
    for (int item = 0; item < kItemCount; ++item) {
        // A count of zero or less means none held, and the two opposite flags keep exactly one of
        // button and mark visible in a slot.
        const bool inStock = setting->loadItemCount(item) > 0;
        emptyMarks_[item]->setVisible(!inStock);
        itemButtons_[item]->setVisible(inStock);
    }
}

void ItemWindow::closeWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    // Only hides the node; everything built by init is kept, and the next openWindow reads the
    // stock afresh.
    setVisible(false);
}

void ItemWindow::tapItem1()
{
    tapItem(0);
}
void ItemWindow::tapItem2()
{
    tapItem(1);
}
void ItemWindow::tapItem3()
{
    tapItem(2);
}
void ItemWindow::tapItem4()
{
    tapItem(3);
}
void ItemWindow::tapItem5()
{
    tapItem(4);
}
void ItemWindow::tapItem6()
{
    tapItem(5);
}
void ItemWindow::tapItem7()
{
    tapItem(6);
}
void ItemWindow::tapItem8()
{
    tapItem(7);
}
void ItemWindow::tapItem9()
{
    tapItem(8);
}
void ItemWindow::tapItem10()
{
    tapItem(9);
}
void ItemWindow::tapItem11()
{
    tapItem(10);
}
void ItemWindow::tapItem12()
{
    tapItem(11);
}

void ItemWindow::tapItem(int item)
{
    // Hidden before the stock test, so that a call for an item with none left ends with no detail
    // on screen and no sound.
    detailPicture_->setVisible(false);
    detailCloser_->setVisible(false);
    if (Setting::sharedInstance()->loadItemCount(item) < 1) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    detailPicture_->setVisible(true);
    changeSubWindow(item);
}

void ItemWindow::changeSubWindow(int item)
{
    detailCloser_->setVisible(true);
    const std::string picture = itemPicture("w_item_%d.png", item);
    // The cache has already logged a missing picture; the last one stays up.
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(picture);
    if (texture != nullptr) {
        detailPicture_->setTexture(texture);
    }
    countDisplay_->setNumber(Setting::sharedInstance()->loadItemCount(item));
}

void ItemWindow::tapCancel()
{
    closeSubWindow();
}

void ItemWindow::closeSubWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    detailPicture_->setVisible(false);
    // Goes down together with the picture: a closer left visible would still be served ahead of
    // the item buttons.
    detailCloser_->setVisible(false);
}

void ItemWindow::tapEntire() {}
