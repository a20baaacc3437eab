// Host calls as static void methods of the host class, through the engine's host-call support.
#include "game/host/RootViewManager.h"

#include "engine/core/HostCalls.h"

// Turns each wrapper into one static call on the host class, found by its method name. Wrappers
// without an argument go through callHost, the ranking records through callHostWithDays; both hand
// the shared HostCalls object the class, the name, a signature and the arguments. Only the four
// purchase wrappers pass the answer back to their caller.
bool RootViewManager::callHost(const char* method)
{
    return engine::HostCalls::sharedInstance().callStaticVoid({kHostClass, method, "()V", {}});
}

// The signature "(I)V" and the one-element list belong together: one int goes in and nothing comes
// back.
void RootViewManager::callHostWithDays(const char* method, std::int32_t days)
{
    engine::HostCalls::sharedInstance().callStaticVoid({kHostClass, method, "(I)V", {days}});
}

void RootViewManager::showInterstitialAd()
{
    callHost("showInterstitialAd");
}
void RootViewManager::showAd()
{
    callHost("showAd");
}
void RootViewManager::hideAd()
{
    callHost("hideAd");
}
void RootViewManager::showOtherAd()
{
    callHost("showOtherAd");
}
void RootViewManager::hideOtherAd()
{
    callHost("hideOtherAd");
}
void RootViewManager::postReview()
{
    callHost("postReview");
}
void RootViewManager::loadOtherApps()
{
    callHost("loadOtherApps");
}
void RootViewManager::showOnlineRanking()
{
    callHost("showOnlineRanking");
}

void RootViewManager::recordClearTime(std::int32_t days)
{
    callHostWithDays("recordClearTime", days);
}

void RootViewManager::recordClearTimeHardMode(std::int32_t days)
{
    callHostWithDays("recordClearTimeHardMode", days);
}

void RootViewManager::recordClearTimeChaosMode(std::int32_t days)
{
    callHostWithDays("recordClearTimeChaosMode", days);
}

void RootViewManager::recordNoClearTime()
{
    constexpr std::int32_t kNoClearTime = 999;
    // Three separate host calls, the same ones a real clear uses, so each board gets its own
    // record of 999.
    recordClearTime(kNoClearTime);
    recordClearTimeHardMode(kNoClearTime);
    recordClearTimeChaosMode(kNoClearTime);
}

bool RootViewManager::tapGoldTier1()
{
    return callHost("tapGoldTier1");
}
bool RootViewManager::tapGoldTier3()
{
    return callHost("tapGoldTier3");
}
bool RootViewManager::tapGoldTier5()
{
    return callHost("tapGoldTier5");
}
bool RootViewManager::tapGoldTier8()
{
    return callHost("tapGoldTier8");
}
