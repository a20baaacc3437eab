// The JVM host: the static methods the game calls (each recorded with its arguments and the
// thread it came on), the native glue a phone activity has, and a small session driver.
package com.pemzo.tolvan;

import java.util.ArrayList;
import java.util.List;

public final class Tolvan {
    /** One host call as the game made it. */
    public static final class Call {
        public final String text;    // "recordClearTime(999)", strings quoted
        public final String thread;  // name of the Java thread it arrived on

        Call(String text, String thread) {
            this.text = text;
            this.thread = thread;
        }

        @Override
        public String toString() {
            return text;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    // Purchase requests are answered like a billing service does: later, on its own thread.
    private static volatile boolean billingAnswers = true;
    private static final List<Thread> billingThreads = new ArrayList<>();

    private Tolvan() {}

    // --- Native glue (libtolvan.so) ---
    public static native void nativeSetFolders(String writablePath, String assetPath);
    public static native void nativeSetNoticeUrl(String url);
    public static native void nativeRendererInit(int width, int height);
    /** Why the first renderer init did not start the game; empty while it runs. */
    public static native String nativeStartFailure();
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

    /** Loads libtolvan.so from java.library.path; its JNI_OnLoad caches this class. */
    public static void load() {
        System.loadLibrary("tolvan");
    }

    // --- The host contract: every static method the game calls ---
    public static void showIconAd() { record("showIconAd()"); }
    public static void hideIconAd() { record("hideIconAd()"); }
    public static void showLargeAd() { record("showLargeAd()"); }
    public static void hideLargeAd() { record("hideLargeAd()"); }
    public static void showInterstitialAd() { record("showInterstitialAd()"); }
    public static void showAd() { record("showAd()"); }
    public static void hideAd() { record("hideAd()"); }
    public static void showOtherAd() { record("showOtherAd()"); }
    public static void hideOtherAd() { record("hideOtherAd()"); }
    public static void postReview() { record("postReview()"); }
    public static void loadOtherApps() { record("loadOtherApps()"); }
    public static void showOnlineRanking() { record("showOnlineRanking()"); }
    public static void recordClearTime(int days) { record("recordClearTime(" + days + ")"); }
    public static void recordClearTimeHardMode(int days) {
        record("recordClearTimeHardMode(" + days + ")");
    }
    public static void recordClearTimeChaosMode(int days) {
        record("recordClearTimeChaosMode(" + days + ")");
    }
    public static void tapGoldTier1() { purchase("tapGoldTier1()", 1); }
    public static void tapGoldTier3() { purchase("tapGoldTier3()", 3); }
    public static void tapGoldTier5() { purchase("tapGoldTier5()", 5); }
    public static void tapGoldTier8() { purchase("tapGoldTier8()", 8); }
    public static void openTweetDialog(String text, String imagePath) {
        record("openTweetDialog(\"" + text + "\", \"" + imagePath + "\")");
    }

    // --- Recording ---

    /** Hands over the calls recorded since the last take, in arrival order. */
    public static List<Call> takeCalls() {
        synchronized (calls) {
            List<Call> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    /** Whether purchase requests get a completion from the billing thread (default yes). */
    public static void setBillingAnswers(boolean answers) {
        billingAnswers = answers;
    }

    /** Sends a completion (tier 1, 3, 5 or 8; 0 = cancelled) from a new billing thread. */
    public static Thread completeOnBillingThread(int tier) {
        Thread billing = new Thread(() -> {
            if (tier == 0) {
                nativePurchaseCancelled();
            } else {
                nativePurchaseCompleted(tier);
            }
        }, "billing");
        synchronized (billingThreads) {
            billingThreads.add(billing);
        }
        billing.start();
        return billing;
    }

    /** Waits for every billing thread started so far. */
    public static void joinBilling() throws InterruptedException {
        List<Thread> started;
        synchronized (billingThreads) {
            started = new ArrayList<>(billingThreads);
            billingThreads.clear();
        }
        for (Thread thread : started) {
            thread.join();
        }
    }

    private static void record(String text) {
        synchronized (calls) {
            calls.add(new Call(text, Thread.currentThread().getName()));
        }
    }

    private static void purchase(String text, int tier) {
        record(text);
        if (billingAnswers) {
            completeOnBillingThread(tier);
        }
    }

    // --- A short session: load, start, frames, a lost GL context, background and back ---

    /** Steps `count` frames of 1/60 s. */
    public static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            nativeDrawFrame(1.0f / 60.0f);
        }
    }

    /** One tap at a surface pixel (origin top left). */
    public static void tap(float x, float y) {
        nativeTouchBegan(0, x, y);
        nativeTouchEnded(0, x, y);
    }

    /** Usage: Tolvan WRITABLE_DIR ASSET_DIR [FRAMES] */
    public static void main(String[] args) throws InterruptedException {
        if (args.length < 2) {
            System.err.println("usage: Tolvan WRITABLE_DIR ASSET_DIR [FRAMES]");
            System.exit(2);
        }
        int count = args.length > 2 ? Integer.parseInt(args[2]) : 120;
        load();
        GlView.load();
        nativeSetFolders(args[0], args[1]);
        if (!GlView.create(640, 1136)) {
            System.exit(1);
        }
        nativeRendererInit(640, 1136);
        if (!nativeStartFailure().isEmpty()) {
            System.err.println("the game did not start: " + nativeStartFailure());
            System.exit(1);
        }
        frames(count);
        // The surface is lost and made again, as when a phone's activity comes back.
        GlView.create(640, 1136);
        nativeRendererInit(640, 1136);
        nativePause();
        nativeResume();
        frames(count);
        joinBilling();
        frames(1);
        for (Call call : takeCalls()) {
            System.out.println(call.text + " @" + call.thread);
        }
        for (Call call : TolvanSound.takeCalls()) {
            System.out.println("sound " + call.text + " @" + call.thread);
        }
    }
}
