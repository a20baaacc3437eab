// The host test's view into the game (tests/hosts/probe/HostProbe.cpp).
package hosttest;

final class Probe {
    private Probe() {}

    static native int onLoadVersion();
    static native long sceneId();
    static native long gameLayerId();
    static native int gameLayerChildren();
    // From the thread that drives the frames: counts "event_come_to_foreground" posts and
    // notes on which thread each purchase is credited.
    static native void watch();
    static native int foregroundPosts();
    static native String takeCredits();
    // Before the first renderer init, as the runner's --set KEY=VALUE.
    static native void preset(String key, int value);
    static native int savedGold();
    static native int shownGold();
    static native boolean callHost(String classPath, String method, String signature);
    static native void openTweetDialog(String text, String path);
    static native void requestGoldTier3();
    static native boolean waiting();
    // Before the first renderer init: every later seed of the game's generator is this one.
    static native void fixSeed(long seed);
    // The share picture, "screenshot.jpg" in the writable folder; false when not written.
    static native boolean saveScreenShot();
}
