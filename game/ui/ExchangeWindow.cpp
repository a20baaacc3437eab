// The exchange window's parts, the pack requests to the host and the credits of completions.
#include "game/ui/ExchangeWindow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"
#include "engine/input/Menu.h"
#include "engine/scene/Sprite.h"
#include "game/host/RootViewManager.h"
#include "game/save/Setting.h"
#include "game/sound/SoundManager.h"
#include "game/ui/GoldWindow.h"
#include "game/ui/ScreenParts.h"

namespace {

// Offers gold packs through the host and credits them on completion. A pack button leads to
// requestPack, which calls the host and shows the waiting overlay; the matching buy method later
// leads to creditPack, which adds and saves the gold, refreshes the counter and takes the overlay
// down. cancelBuy takes it down without any gold. The overlay's visibility is itself the waiting
// state, with no separate flag to keep in step.
struct Pack {
    void (*request)();
    std::int32_t gold;
    const char* completionLog;
};

// The index is the pack number passed to requestPack and creditPack, and it matches kPackButtons
// and the button list in init. The tier in a name is not the index: tier 5 is pack 2. Adding a
// pack means changing the fixed four in init as well.
constexpr Pack kPacks[] = {
    {&RootViewManager::tapGoldTier1, 3000, "buyGoldTier1"},
    {&RootViewManager::tapGoldTier3, 10000, "buyGoldTier3"},
    {&RootViewManager::tapGoldTier5, 18000, "buyGoldTier5"},
    {&RootViewManager::tapGoldTier8, 30000, "buyGoldTier8"},
};

// The buttons are served before the full-screen blocker; the other way round it would take their
// taps.
constexpr int kButtonPriority = -131;
constexpr int kBlockerPriority = -130;
// Lower than every other menu of the game, so nothing reacts while a purchase is open.
constexpr int kOverlayPriority = -191;
constexpr int kMenuZ = 8;

// Button places on the frame, pack 1 at the top.
constexpr engine::Vec2 kCloseButton(362.0f, 442.0f);
constexpr engine::Vec2 kPackButtons[] = {
    {327.0f, 365.0f}, {327.0f, 265.0f}, {327.0f, 165.0f}, {327.0f, 65.0f}};
constexpr float kPackScaleX = 1.7f;
constexpr float kPackScaleY = 1.3f;

}  // namespace

ExchangeWindow* ExchangeWindow::create()
{
    return engine::createObject<ExchangeWindow>();
}

bool ExchangeWindow::init()
{
    if (!Node::init()) {
        return false;
    }
    engine::Sprite* frame = engine::Sprite::create("w_exchange.png");
    if (frame == nullptr) {
        return false;
    }
    addChild(frame, 0);

    engine::MenuItem* close =
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { closeWindow(); });
    if (close == nullptr) {
        return false;
    }
    close->setPosition(kCloseButton);
    engine::MenuItem* packs[4] = {
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapGoldTier1(); }),
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapGoldTier3(); }),
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapGoldTier5(); }),
        screenparts::pictureButton("b_empty.png", [this](engine::Ref*) { tapGoldTier8(); }),
    };
    for (int i = 0; i < 4; ++i) {
        if (packs[i] == nullptr) {
            return false;
        }
        packs[i]->setPosition(kPackButtons[i]);
        packs[i]->setScaleX(kPackScaleX);
        packs[i]->setScaleY(kPackScaleY);
    }
    screenparts::placeMenu(frame,
                           engine::Menu::create(close, packs[0], packs[1], packs[2], packs[3]),
                           kButtonPriority, kMenuZ, true);

    engine::MenuItem* blocker =
        screenparts::pictureButton("b_entire.png", [this](engine::Ref*) { tapEntire(); });
    if (blocker == nullptr) {
        return false;
    }
    blocker->setScale(screenparts::kFullScreenScale);
    screenparts::placeMenu(this, engine::Menu::create(blocker), kBlockerPriority, kMenuZ, true);

    waitingOverlay_ =
        screenparts::pictureButton("b_entire3.png", [this](engine::Ref*) { tapEntire(); });
    if (waitingOverlay_ == nullptr) {
        return false;
    }
    waitingOverlay_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    waitingOverlay_->setVisible(false);
    screenparts::placeMenu(this, engine::Menu::create(waitingOverlay_.get()), kOverlayPriority,
                           kMenuZ, true);

    // Has to follow the creation of waitingOverlay_, which it uses unchecked. It leaves a new
    // window visible.
    openWindow();
    return true;
}

// Also clears the waiting state, so a reopened window starts without the overlay of an earlier
// request.
void ExchangeWindow::openWindow()
{
    setVisible(true);
    waitingOverlay_->setVisible(false);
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

// Ends the wait only; the window stays open and the gold is untouched.
void ExchangeWindow::cancelBuy()
{
    waitingOverlay_->setVisible(false);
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
    return waitingOverlay_->isVisible();
}

// The argument indexes kPacks, 0 to 3. No gold is added here; that waits for the buy method of the
// same tier.
void ExchangeWindow::requestPack(int pack)
{
    kPacks[pack].request();
    waitingOverlay_->setVisible(true);
}

void ExchangeWindow::creditPack(int pack)
{
    engine::Log::debug("%s", kPacks[pack].completionLog);
    Setting* setting = Setting::sharedInstance();
    // A store edited by hand could hold a gold near the limit; the sum must not wrap.
    const std::int64_t sum = static_cast<std::int64_t>(setting->gold()) + kPacks[pack].gold;
    // The sum is formed in 64 bits and capped before the cast: 2147480000 gold plus 10000 is
    // stored as 2147483647.
    setting->saveGold(static_cast<std::int32_t>(
        std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max())));
    if (goldCounter_ != nullptr) {
        goldCounter_->updateWindow();
    }
    waitingOverlay_->setVisible(false);
}
