// The host's advertisement slots: icon, large and interstitial banners shown by the host activity.
#pragma once

class AdViewManager {
public:
    static void showIconAd();
    static void hideIconAd();
    static void showLargeAd();
    static void hideLargeAd();
};
