// The merchant window's pictures, its menus and their touch order.
#include "game/inn/HawkerWindow.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/core/TextureCache.h"
#include "game/save/PayGold.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = HawkerWindow;

// Names the rows of kLayout; the getters at the end look up their pieces by these values.
enum Part {
    kOfferPicture,
    kButtonMenu,
    kBuyButton,
    kCloseButton,
    kShortageMenu,
    kShortageNote,
    kBlockerMenu,
    kCloseAnywhere,
    kBlocker,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kInnWindow;
// All three menus share this z, so their touch order comes from the priorities in kBand alone.
constexpr int kMenuZ = 8;

// The close layer and the blocker cover the whole screen at one priority: the
// close layer comes first in their menu so that, once shown, it takes the tap the blocker
// would swallow.
// clang-format off
constexpr Row kLayout[] = {
    picture(kOfferPicture,  kWindow,       "w_buy_1.png",      {0, 0},      0),
    menu(kButtonMenu,       kWindow,       kBand.buttons(),    kMenuZ),
    button(kBuyButton,      kButtonMenu,   "w_buy.png",        {0, -150},   tap<&W::tapYes>),
    button(kCloseButton,    kButtonMenu,   "b_shop_close.png", {160, 56},   tap<&W::closeWindow>),
    menu(kShortageMenu,     kWindow,       kBand.overButtons(), kMenuZ),
    button(kShortageNote,   kShortageMenu, "w_shortage.png",   {0, -260},   tap<&W::closeWindow>)
        .hidden(),
    menu(kBlockerMenu,      kWindow,       kBand.blocker(),    kMenuZ),
    blocker(kCloseAnywhere, kBlockerMenu,  tap<&W::closeWindow>).hidden(),
    blocker(kBlocker,       kBlockerMenu,  tap<&W::tapEntire>),
};
// clang-format on

}  // namespace

HawkerWindow* HawkerWindow::create(Setting& setting)
{
    return engine::createObject<HawkerWindow>(setting);
}

bool HawkerWindow::init(Setting& setting)
{
    // Only the address is kept, so the setting must outlive the window.
    setting_ = &setting;
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    setVisible(false);
    return true;
}

void HawkerWindow::openWindow(int item)
{
    SoundManager::sharedInstance()->soundWindow();
    item_ = item;
    setVisible(true);
    // A refused purchase leaves the note and the close layer showing, and closeWindow doesn't hide
    // them, so each opening resets both.
    getShortageNote()->setVisible(false);
    getCloseAnywhere()->setVisible(false);
    engine::Log::debug("itemIndex %d", item);
    char file[32];
    // Pictures are numbered from 1 and items from 0: item 0 shows w_buy_1.png and item 11 shows
    // w_buy_12.png.
    std::snprintf(file, sizeof file, "w_buy_%d.png", item + 1);
    // The cache has already logged a missing picture; the last offer stays up.
    engine::Texture2D* texture = engine::TextureCache::sharedInstance().addImage(file);
    if (texture != nullptr) {
        getOfferPicture()->setTexture(texture);
    }
}

// Shared by the close button, the shortage note and the close layer. It doesn't call deal_, so the
// merchant's offer remains and the door can be tapped again.
void HawkerWindow::closeWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

void HawkerWindow::tapYes()
{
    constexpr std::int32_t kHighestStock = 4;
    const std::int32_t stock = setting_->loadItemCount(item_);
    // A stock of 4 can still be raised to 5. Above that the tap does nothing and the window stays
    // open.
    if (stock > kHighestStock) {
        return;
    }
    SoundManager* sound = SoundManager::sharedInstance();
    const std::int32_t price = Setting::loadItemPrice(item_);
    // The purchase has to leave some gold over: at a price of 100, 100 gold is refused and 101
    // buys.
    if (setting_->gold() <= price) {
        sound->soundBoo();
        getShortageNote()->setVisible(true);
        getCloseAnywhere()->setVisible(true);
        return;
    }
    sound->soundBuy();
    // The new item is added in the function handed to payGold, so the payment and the stock change
    // go through one call.
    payGold(*setting_, price, [&] { setting_->addItemCount(item_, 1); });
    // The counter is optional, and it is refreshed only after the payment so that it shows what is
    // left.
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    setVisible(false);
    // Runs last, when the stock has already risen and the window is hidden, so a handler that
    // checks the stock again sees the new count.
    if (deal_) {
        deal_();
    }
}

void HawkerWindow::setGoldCounter(GoldWindow* counter)
{
    goldCounter_ = counter;
}

// Empty because the blocker only has to take the tap, which keeps it from reaching what lies under
// the window.
void HawkerWindow::tapEntire() {}

engine::Sprite* HawkerWindow::getOfferPicture() const
{
    return layout_.sprite(kOfferPicture);
}

engine::MenuItem* HawkerWindow::getBuyButton() const
{
    return layout_.button(kBuyButton);
}

engine::MenuItem* HawkerWindow::getCloseButton() const
{
    return layout_.button(kCloseButton);
}

// A button rather than a sprite, since tapping the note itself also closes the window.
engine::MenuItem* HawkerWindow::getShortageNote() const
{
    return layout_.button(kShortageNote);
}

engine::MenuItem* HawkerWindow::getBlocker() const
{
    return layout_.button(kBlocker);
}

// Shown only together with the shortage note; while it is hidden, taps beside the buttons go to
// the blocker and the window stays open.
engine::MenuItem* HawkerWindow::getCloseAnywhere() const
{
    return layout_.button(kCloseAnywhere);
}
