// A host class in a bad state, for the host fault run: it lacks most of the methods the game
// calls, and two of those it has throw. The native glue and a recorder are as in the real one.
package com.pemzo.tolvan;

import java.util.ArrayList;
import java.util.List;

public final class Tolvan {
    private static final List<String> calls = new ArrayList<>();

    private Tolvan() {}

    public static native void nativeSetFolders(String writablePath, String assetPath);
    public static native void nativeSetNoticeUrl(String url);
    public static native void nativeRendererInit(int width, int height);
    public static native void nativeSurfaceChanged(int width, int height);
    public static native void nativeDrawFrame(float dt);
    public static native void nativeTouchBegan(int id, float x, float y);
    public static native void nativeTouchMoved(int id, float x, float y);
    public static native void nativeTouchEnded(int id, float x, float y);
    public static native void nativeTouchCancelled(int id, float x, float y);
    public static native void nativePause();
    public static native void nativeResume();
    public static native void nativePurchaseCompleted(int tier);
    public static native void nativePurchaseCancelled();

    public static void load() {
        System.loadLibrary("tolvan");
    }

    // Of the whole contract only these; no record calls, no icon, large or other ads.
    public static void hideAd() { record("hideAd()"); }
    public static void showOtherAd() {
        record("showOtherAd()");
        throw new IllegalStateException("the advertisement service is gone");
    }
    public static void tapGoldTier3() {
        record("tapGoldTier3()");
        throw new SecurityException("billing is not allowed");
    }

    public static List<String> takeCalls() {
        synchronized (calls) {
            List<String> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    public static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            nativeDrawFrame(1.0f / 60.0f);
        }
    }

    private static void record(String text) {
        synchronized (calls) {
            calls.add(text + " @" + Thread.currentThread().getName());
        }
    }
}
