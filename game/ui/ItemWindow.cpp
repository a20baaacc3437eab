// The item window's parts, its stock marks and the detail view of one item.
#include "game/ui/ItemWindow.h"

#include <string>

#include "engine/core/TextureCache.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomInterger.h"
#include "game/ui/ScreenParts.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = ItemWindow;

enum Part {
    kFrame,
    kEmptyMark,
    kButtonMenu,
    kCloseButton,
    kItemButton,
    kDetailPicture,
    kCountDisplay,
    kBlockerMenu,
    kBlocker,
    kCloserMenu,
    kDetailCloser,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kInnWindow;
constexpr int kMenuZ = 8;
constexpr int kMarkZ = 2;
constexpr int kDetailZ = 2;
constexpr int kCountZ = 2;
constexpr int kItems = ItemWindow::kItemCount;

// Four to a row from the top; the buttons sit a little above the marks they belong to.
constexpr Place kItemButtons = grid({64.0f, 365.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f});
constexpr Place kEmptyMarks = grid({64.0f, 350.0f}, {90.0f, 0.0f}, 4, {0.0f, -135.0f});

constexpr void (ItemWindow::*kItemTaps[kItems])() = {
    &W::tapItem1, &W::tapItem2, &W::tapItem3, &W::tapItem4,  &W::tapItem5,  &W::tapItem6,
    &W::tapItem7, &W::tapItem8, &W::tapItem9, &W::tapItem10, &W::tapItem11, &W::tapItem12,
};

// The item buttons and the marks sit on the frame picture, the count on the detail picture.
// The detail's closer is served before the item buttons, so that while the detail is open any
// tap closes it.
// clang-format off
constexpr Row kLayout[] = {
    picture(kFrame,         kWindow,        "w_item.png",      {0, 0},       0),
    picture(kEmptyMark,     kFrame,         "w_item_s_%d.png", kEmptyMarks,  kMarkZ).times(kItems),
    menu(kButtonMenu,       kFrame,         kBand.buttons(),   kMenuZ),
    button(kCloseButton,    kButtonMenu,    "b_empty.png",     {362, 442},   tap<&W::closeWindow>),
    button(kItemButton,     kButtonMenu,    "b_empty.png",     kItemButtons, tapEach<kItemTaps>)
        .scaled(1.3f).times(kItems),
    picture(kDetailPicture, kFrame,         "w_item_1.png",    {200, 240},   kDetailZ).hidden(),
    digits(kCountDisplay,   kDetailPicture, 1,                 {212, 80},    kCountZ).spacing(-2),
    menu(kBlockerMenu,      kWindow,        kBand.blocker(),   kMenuZ),
    blocker(kBlocker,       kBlockerMenu,   tap<&W::tapEntire>),
    menu(kCloserMenu,       kWindow,        kBand.overButtons(), kMenuZ),
    blocker(kDetailCloser,  kCloserMenu,    tap<&W::tapCancel>).hidden(),
};
// clang-format on

std::string itemPicture(const char* format, int item)
{
    // Items count from 0 but the picture names from 1: item 0 uses "w_item_1.png".
    return screenparts::numberedPicture(format, item + 1);
}

}  // namespace

ItemWindow* ItemWindow::create(Setting& setting)
{
    return engine::createObject<ItemWindow>(setting);
}

bool ItemWindow::init(Setting& setting)
{
    setting_ = &setting;
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    openWindow();
    return true;
}

void ItemWindow::openWindow()
{
    setVisible(true);
    getDetailPicture()->setVisible(false);
    for (int item = 0; item < kItemCount; ++item) {
        const bool inStock = setting_->loadItemCount(item) > 0;
        getEmptyMark(item)->setVisible(!inStock);
        getItemButton(item)->setVisible(inStock);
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
    getDetailPicture()->setVisible(false);
    getDetailCloser()->setVisible(false);
    if (setting_->loadItemCount(item) < 1) {
        return;
    }
    SoundManager::sharedInstance()->soundWindow();
    getDetailPicture()->setVisible(true);
    changeSubWindow(item);
}

void ItemWindow::changeSubWindow(int item)
{
    getDetailCloser()->setVisible(true);
    const std::string picture = itemPicture("w_item_%d.png", item);
    // The cache has already logged a missing picture; the last one stays up.
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(picture);
    if (texture != nullptr) {
        getDetailPicture()->setTexture(texture);
    }
    getCountDisplay()->setNumber(setting_->loadItemCount(item));
}

void ItemWindow::tapCancel()
{
    closeSubWindow();
}

void ItemWindow::closeSubWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    getDetailPicture()->setVisible(false);
    getDetailCloser()->setVisible(false);
}

void ItemWindow::tapEntire() {}

engine::Sprite* ItemWindow::getDetailPicture() const
{
    return layout_.sprite(kDetailPicture);
}

engine::MenuItem* ItemWindow::getDetailCloser() const
{
    return layout_.button(kDetailCloser);
}

CustomInterger* ItemWindow::getCountDisplay() const
{
    return layout_.digits(kCountDisplay);
}

engine::Sprite* ItemWindow::getEmptyMark(int item) const
{
    return layout_.sprite(kEmptyMark, item);
}

engine::MenuItem* ItemWindow::getItemButton(int item) const
{
    return layout_.button(kItemButton, item);
}
