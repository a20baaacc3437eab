// Plays the host's side of the contract in a real JVM and prints a transcript for the test:
// one "KEY value" line per observation, host calls as "call PHASE TEXT @THREAD".
package hosttest;

import com.pemzo.tolvan.GlView;
import com.pemzo.tolvan.Tolvan;

public final class HostContractRun {
    private HostContractRun() {}

    // Non-ASCII as \\uXXXX, so the transcript does not depend on the console's encoding.
    private static String ascii(String text) {
        StringBuilder out = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c < 0x80) {
                out.append(c);
            } else {
                out.append(String.format("\\u%04x", (int) c));
            }
        }
        return out.toString();
    }

    private static void print(String key, Object value) {
        System.out.println(key + " " + ascii(String.valueOf(value)));
    }

    private static void printCalls(String phase) {
        for (Tolvan.Call call : Tolvan.takeCalls()) {
            System.out.println("call " + phase + " " + ascii(call.text) + " @" + call.thread);
        }
    }

    // Steps frames until `count` host calls came in (the notice reply arrives over HTTP).
    private static void framesUntilCalls(String phase, int count) throws InterruptedException {
        java.util.List<Tolvan.Call> seen = new java.util.ArrayList<>();
        for (int i = 0; i < 1000 && seen.size() < count; ++i) {
            Tolvan.frames(1);
            seen.addAll(Tolvan.takeCalls());
            Thread.sleep(5);
        }
        for (Tolvan.Call call : seen) {
            System.out.println("call " + phase + " " + ascii(call.text) + " @" + call.thread);
        }
    }

    /** Usage: HostContractRun WRITABLE_DIR ASSET_DIR NOTICE_URL PROBE_LIBRARY */
    public static void main(String[] args) throws InterruptedException {
        Tolvan.load();
        System.load(args[3]);
        print("onload", Probe.onLoadVersion());
        Tolvan.setBillingAnswers(true);
        Tolvan.nativeSetNoticeUrl(args[2]);
        Tolvan.nativeSetFolders(args[0], args[1]);
        Probe.watch();

        // A phone's GL view makes its context before it tells the library its surface exists.
        GlView.load();
        GlView.create(320, 568);
        Tolvan.nativeRendererInit(320, 568);
        print("scene", Probe.sceneId());
        print("layer", Probe.gameLayerId());
        print("children", Probe.gameLayerChildren());
        printCalls("start");
        framesUntilCalls("notice", 2);

        // The context is lost and a new one made, as when the activity comes back.
        GlView.create(320, 568);
        Tolvan.nativeRendererInit(320, 568);
        print("scene2", Probe.sceneId());
        print("layer2", Probe.gameLayerId());
        print("children2", Probe.gameLayerChildren());
        print("foreground", Probe.foregroundPosts());
        Tolvan.frames(5);
        printCalls("reinit");

        print("missing", Probe.callHost("com/pemzo/tolvan/Tolvan", "noSuchMethod", "()V"));
        print("missingclass", Probe.callHost("com/pemzo/tolvan/NoSuchHost", "showAd", "()V"));
        Tolvan.frames(2);
        printCalls("missing");

        Tolvan.tap(160, 284);
        Tolvan.nativeTouchBegan(1, 10, 10);
        Tolvan.nativeTouchMoved(1, 20, 30);
        Tolvan.nativeTouchCancelled(1, 20, 30);
        Tolvan.frames(3);
        printCalls("touch");

        int gold = Probe.savedGold();
        print("gold0", gold);
        Tolvan.completeOnBillingThread(1);
        Tolvan.joinBilling();
        print("gold1", Probe.savedGold());
        Tolvan.frames(1);
        print("gold2", Probe.savedGold());
        print("shown2", Probe.shownGold());
        Tolvan.frames(3);
        print("gold3", Probe.savedGold());
        print("credits", Probe.takeCredits());

        Probe.requestGoldTier3();
        print("waiting", Probe.waiting());
        Tolvan.joinBilling();
        Tolvan.frames(1);
        print("gold4", Probe.savedGold());
        print("shown4", Probe.shownGold());
        print("waiting2", Probe.waiting());
        print("credits2", Probe.takeCredits());
        printCalls("purchase");

        Probe.openTweetDialog("この発想はなかった！【Tolvan】", "/data/tolvan/screenshot.jpg");
        printCalls("share");

        Tolvan.nativePause();
        Tolvan.frames(2);
        Tolvan.nativeResume();
        framesUntilCalls("resume", 2);
        print("done", "yes");
    }
}
