// Advertisement calls into the host class; a host without the method stays silent.
#include "game/host/AdViewManager.h"

#include "game/host/RootViewManager.h"

void AdViewManager::showIconAd()
{
    RootViewManager::callHost("showIconAd");
}
void AdViewManager::hideIconAd()
{
    RootViewManager::callHost("hideIconAd");
}
void AdViewManager::showLargeAd()
{
    RootViewManager::callHost("showLargeAd");
}
void AdViewManager::hideLargeAd()
{
    RootViewManager::callHost("hideLargeAd");
}
