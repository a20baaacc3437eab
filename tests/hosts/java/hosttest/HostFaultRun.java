// Plays the host's side against the faulty host class (java/faulty) and prints a transcript:
// "KEY value" lines, host calls as "call PHASE TEXT @THREAD".
package hosttest;

import com.pemzo.tolvan.GlView;
import com.pemzo.tolvan.Tolvan;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CountDownLatch;

public final class HostFaultRun {
    private HostFaultRun() {}

    private static void print(String key, Object value) {
        System.out.println(key + " " + value);
    }

    private static void printCalls(String phase) {
        for (String call : Tolvan.takeCalls()) {
            System.out.println("call " + phase + " " + call);
        }
    }

    // Steps frames until `count` host calls came in (the notice reply arrives over HTTP).
    private static void framesUntilCalls(String phase, int count) throws InterruptedException {
        List<String> seen = new ArrayList<>();
        for (int i = 0; i < 1000 && seen.size() < count; ++i) {
            Tolvan.frames(1);
            seen.addAll(Tolvan.takeCalls());
            Thread.sleep(5);
        }
        for (String call : seen) {
            System.out.println("call " + phase + " " + call);
        }
    }

    // `threads` billing threads complete a purchase of `tier` at the same moment.
    private static void completeAtOnce(int threads, int tier) throws InterruptedException {
        CountDownLatch ready = new CountDownLatch(threads);
        CountDownLatch go = new CountDownLatch(1);
        List<Thread> started = new ArrayList<>();
        for (int i = 0; i < threads; ++i) {
            Thread billing = new Thread(() -> {
                ready.countDown();
                try {
                    go.await();
                } catch (InterruptedException e) {
                    return;
                }
                Tolvan.nativePurchaseCompleted(tier);
            }, "billing-" + i);
            billing.start();
            started.add(billing);
        }
        ready.await();
        go.countDown();
        for (Thread billing : started) {
            billing.join();
        }
    }

    /** Usage: HostFaultRun WRITABLE_DIR ASSET_DIR NOTICE_URL PROBE_LIBRARY */
    public static void main(String[] args) throws InterruptedException {
        Tolvan.load();
        System.load(args[3]);
        Tolvan.nativeSetNoticeUrl(args[2]);
        Tolvan.nativeSetFolders(args[0], args[1]);
        Probe.watch();
        GlView.load();
        GlView.create(320, 568);
        Tolvan.nativeRendererInit(320, 568);
        printCalls("start");
        // The page picks the other slot: hideAd, then showOtherAd, which throws.
        framesUntilCalls("notice", 2);
        Tolvan.frames(3);
        printCalls("after");

        // A purchase request whose host method throws.
        Probe.requestGoldTier3();
        Tolvan.frames(2);
        printCalls("purchase");
        print("waiting", Probe.waiting());
        Probe.takeCredits();

        int gold = Probe.savedGold();
        print("gold0", gold);
        completeAtOnce(8, 1);
        print("gold1", Probe.savedGold());
        Tolvan.frames(2);
        print("gold2", Probe.savedGold());
        print("credits2", Probe.takeCredits());

        // Completions while the activity is in the background: no frames run meanwhile.
        Tolvan.nativePause();
        completeAtOnce(6, 1);
        Tolvan.nativePurchaseCancelled();
        print("gold3", Probe.savedGold());
        Tolvan.nativeResume();
        framesUntilCalls("resume", 2);
        Tolvan.frames(2);
        print("gold4", Probe.savedGold());
        print("credits4", Probe.takeCredits());
        print("done", "yes");
    }
}
