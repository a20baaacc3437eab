// Every call into the host activity besides advertisements and sharing: notice-driven ad
// slots, review, other apps, ranking records and the gold purchase requests.
#pragma once

#include <cstdint>

class RootViewManager {
public:
    // The host class every host method belongs to.
    static constexpr const char* kHostClass = "com/pemzo/tolvan/Tolvan";

    static void showInterstitialAd();
    // The two banner slots the notice page chooses between.
    static void showAd();
    static void hideAd();
    static void showOtherAd();
    static void hideOtherAd();

    static void postReview();
    static void loadOtherApps();
    static void showOnlineRanking();
    // Clear time in days on the ranking board of each difficulty; 999 means "not cleared".
    static void recordClearTime(std::int32_t days);
    static void recordClearTimeHardMode(std::int32_t days);
    static void recordClearTimeChaosMode(std::int32_t days);
    // Tells all three rankings that no game has been cleared in this run (a record of 999).
    static void recordNoClearTime();

    // Purchase requests; the host answers each with exactly one exchange-window completion.
    // True when the host took the purchase request (its method exists and did not throw).
    static bool tapGoldTier1();
    static bool tapGoldTier3();
    static bool tapGoldTier5();
    static bool tapGoldTier8();

    // One "()V" static method of the host class; nothing happens when it is missing.
    static bool callHost(const char* method);

private:
    static void callHostWithDays(const char* method, std::int32_t days);
};
