// The exchange window's parts, the pack requests to the host and the credits of completions.
#include "game/ui/ExchangeWindow.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/TouchPriority.h"

namespace {

using namespace windowlayout;
using W = ExchangeWindow;

struct Pack {
    bool (*request)();
    std::int32_t gold;
    const char* completionLog;
};

constexpr Pack kPacks[] = {
    {&RootViewManager::tapGoldTier1, 3000, "buyGoldTier1"},
    {&RootViewManager::tapGoldTier3, 10000, "buyGoldTier3"},
    {&RootViewManager::tapGoldTier5, 18000, "buyGoldTier5"},
    {&RootViewManager::tapGoldTier8, 30000, "buyGoldTier8"},
};

enum Part {
    kFrame,
    kButtonMenu,
    kCloseButton,
    kPackButton,
    kBlockerMenu,
    kBlocker,
    kOverlayMenu,
    kWaitingOverlay,
};

constexpr touchpriority::WindowBand kBand = touchpriority::kInnWindow;
constexpr int kMenuZ = 8;

constexpr void (ExchangeWindow::*kPackTaps[])() = {&W::tapGoldTier1, &W::tapGoldTier3,
                                                   &W::tapGoldTier5, &W::tapGoldTier8};
// Pack 1 at the top of the frame.
constexpr Place kPackButtons = line({327.0f, 365.0f}, {0.0f, -100.0f});

// The buttons sit on the frame picture. While a purchase is open the overlay, over every
// other menu of the game, takes every tap.
// clang-format off
constexpr Row kLayout[] = {
    picture(kFrame,          kWindow,      "w_exchange.png", {0, 0},       0),
    menu(kButtonMenu,        kFrame,       kBand.buttons(),  kMenuZ),
    button(kCloseButton,     kButtonMenu,  "b_empty.png",    {362, 442},   tap<&W::closeWindow>),
    button(kPackButton,      kButtonMenu,  "b_empty.png",    kPackButtons, tapEach<kPackTaps>)
        .scaled(1.7f, 1.3f).times(4),
    menu(kBlockerMenu,       kWindow,      kBand.blocker(),  kMenuZ),
    blocker(kBlocker,        kBlockerMenu, tap<&W::tapEntire>),
    menu(kOverlayMenu,       kWindow,      touchpriority::kPurchaseWaiting, kMenuZ),
    button(kWaitingOverlay,  kOverlayMenu, "b_entire3.png",  {0, 0},       tap<&W::tapEntire>)
        .hidden(),
};
// clang-format on

}  // namespace

ExchangeWindow* ExchangeWindow::create()
{
    return engine::createObject<ExchangeWindow>();
}

bool ExchangeWindow::init()
{
    if (!Node::init() || !layout_.build(*this, kLayout)) {
        return false;
    }
    openWindow();
    return true;
}

void ExchangeWindow::openWindow()
{
    setVisible(true);
    getWaitingOverlay()->setVisible(false);
}

void ExchangeWindow::closeWindow()
{
    SoundManager::sharedInstance()->soundTap2();
    setVisible(false);
}

void ExchangeWindow::tapGoldTier1()
{
    requestPack(0);
}
void ExchangeWindow::tapGoldTier3()
{
    requestPack(1);
}
void ExchangeWindow::tapGoldTier5()
{
    requestPack(2);
}
void ExchangeWindow::tapGoldTier8()
{
    requestPack(3);
}

void ExchangeWindow::buyGoldTier1()
{
    creditPack(0);
}
void ExchangeWindow::buyGoldTier3()
{
    creditPack(1);
}
void ExchangeWindow::buyGoldTier5()
{
    creditPack(2);
}
void ExchangeWindow::buyGoldTier8()
{
    creditPack(3);
}

void ExchangeWindow::cancelBuy()
{
    getWaitingOverlay()->setVisible(false);
}

void ExchangeWindow::tapEntire() {}

void ExchangeWindow::tapCancel() {}

void ExchangeWindow::setGoldCounter(GoldWindow* counter)
{
    goldCounter_ = counter;
}

bool ExchangeWindow::isWaiting() const
{
    return getWaitingOverlay()->isVisible();
}

void ExchangeWindow::requestPack(int pack)
{
    // A host without the purchase, or whose purchase threw, will send no completion: an
    // overlay waiting for one would take every tap for good.
    if (!kPacks[pack].request()) {
        engine::Log::warn("purchase", "the host did not take the request for pack %d", pack + 1);
        return;
    }
    getWaitingOverlay()->setVisible(true);
}

void ExchangeWindow::creditPack(int pack)
{
    engine::Log::debug("%s", kPacks[pack].completionLog);
    Setting* setting = Setting::sharedInstance();
    setting->addGold(kPacks[pack].gold);
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    getWaitingOverlay()->setVisible(false);
}

engine::MenuItem* ExchangeWindow::getWaitingOverlay() const
{
    return layout_.button(kWaitingOverlay);
}
