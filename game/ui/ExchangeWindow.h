// The gold exchange window: four packs of gold bought through the host, with a waiting overlay.
#pragma once

#include "engine/base/Ref.h"
#include "engine/input/MenuItem.h"
#include "engine/scene/Node.h"
#include "game/ui/WindowLayout.h"

class GoldWindow;
class Setting;

// Idle (overlay hidden) -> a pack tapped: the host is asked and the overlay takes every touch ->
// the host calls a completion (gold credited) or cancelBuy -> idle. The window never counts
// requests: each completion credits its pack, whether or not the window is open.
class ExchangeWindow : public engine::Node {
public:
    // Builds the window and opens it once; null when a picture is missing.
    static ExchangeWindow* create(Setting& setting);
    bool init(Setting& setting);

    // Shows the window with the overlay hidden.
    void openWindow();
    void closeWindow();

    // Pack buttons: ask the host for the purchase, then wait.
    void tapGoldTier1();
    void tapGoldTier3();
    void tapGoldTier5();
    void tapGoldTier8();

    // Host completions, on the main thread: credit 3000, 10000, 18000 or 30000 gold, durably
    // before the counter shows it.
    void buyGoldTier1();
    void buyGoldTier3();
    void buyGoldTier5();
    void buyGoldTier8();
    // A completion of `tier` (1, 3, 5, 8) that arrived where it cannot be credited at once
    // (another thread, the game in the background): counted in the save before this returns,
    // from any thread; false when it could not be.
    static bool countCompletion(int tier);
    // Main thread: credits every completion counted and not yet credited, each exactly once, also
    // those a process that died left behind.
    void creditCountedCompletions();
    // The purchase was cancelled or failed.
    void cancelBuy();

    // Taps on the blocker and the overlay: swallowed.
    void tapEntire();
    void tapCancel();

    // The counter refreshed after each credit (the main screen's); none until set.
    void setGoldCounter(GoldWindow* counter);

    bool isWaiting() const;
    engine::MenuItem* getWaitingOverlay() const;

private:
    void requestPack(int pack);
    void receivePack(int pack);
    // Adds `count` packs' gold to the save.
    void creditPack(int pack, std::int32_t count);
    // The counter refreshed and the overlay hidden after a credit.
    void showCredit();

    WindowLayout layout_;
    engine::RefPtr<GoldWindow> goldCounter_;
    Setting* setting_ = nullptr;
};
