// The exchange window's parts, the pack requests to the host and the credits of completions.
#include "game/ui/ExchangeWindow.h"

#include <cstdint>
#include <iterator>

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
    int tier;
    bool (*request)();
    std::int32_t gold;
    const char* completionLog;
};

constexpr Pack kPacks[] = {
    {1, &RootViewManager::tapGoldTier1, 3000, "buyGoldTier1"},
    {3, &RootViewManager::tapGoldTier3, 10000, "buyGoldTier3"},
    {5, &RootViewManager::tapGoldTier5, 18000, "buyGoldTier5"},
    {8, &RootViewManager::tapGoldTier8, 30000, "buyGoldTier8"},
};

constexpr int kPackCount = static_cast<int>(std::size(kPacks));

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

ExchangeWindow* ExchangeWindow::create(Setting& setting)
{
    return engine::createObject<ExchangeWindow>(setting);
}

bool ExchangeWindow::init(Setting& setting)
{
    setting_ = &setting;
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
    receivePack(0);
}
void ExchangeWindow::buyGoldTier3()
{
    receivePack(1);
}
void ExchangeWindow::buyGoldTier5()
{
    receivePack(2);
}
void ExchangeWindow::buyGoldTier8()
{
    receivePack(3);
}

bool ExchangeWindow::countCompletion(int tier)
{
    return Setting::countPurchaseReceived(tier);
}

void ExchangeWindow::creditCountedCompletions()
{
    bool credited = false;
    for (int pack = 0; pack < kPackCount; ++pack) {
        const std::int32_t count = setting_->loadPurchasesToCredit(kPacks[pack].tier);
        if (count == 0) {
            continue;
        }
        // On the disk before the gold shows: a power cut cannot take a paid credit back.
        const Setting::Transaction purchase(engine::Durability::kNow);
        creditPack(pack, count);
        setting_->savePurchasesCredited(kPacks[pack].tier, count);
        credited = true;
    }
    if (credited) {
        showCredit();
    }
}

void ExchangeWindow::cancelBuy()
{
    getWaitingOverlay()->setVisible(false);
}

// Shared by the blocker and the waiting overlay: a tap that ends at either one has no effect.
void ExchangeWindow::tapEntire() {}

void ExchangeWindow::tapCancel() {}

// The counter is optional; while it is null, creditPack still saves the gold and skips the
// refresh.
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

void ExchangeWindow::receivePack(int pack)
{
    if (countCompletion(kPacks[pack].tier)) {
        creditCountedCompletions();
        return;
    }
    // Not counted (the store cannot write): credited all the same, for as long as this runs.
    creditPack(pack, 1);
    showCredit();
}

void ExchangeWindow::creditPack(int pack, std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i) {
        engine::Log::debug("%s", kPacks[pack].completionLog);
    }
    setting_->addGold(static_cast<std::int64_t>(kPacks[pack].gold) * count);
}

void ExchangeWindow::showCredit()
{
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    getWaitingOverlay()->setVisible(false);
}

engine::MenuItem* ExchangeWindow::getWaitingOverlay() const
{
    return layout_.button(kWaitingOverlay);
}
