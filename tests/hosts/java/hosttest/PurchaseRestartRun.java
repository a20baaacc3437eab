// One life of the game's process for the purchase restart test: started on the save in
// WRITABLE_DIR, it prints the gold, and in the "pause" life goes to the background, has the
// billing thread complete a purchase of 3000 and is then ended at once, as the system ends a
// paused activity; in the "start" life it only starts, runs a few frames and is ended the same
// way. Prints "KEY value" lines.
package hosttest;

import com.pemzo.tolvan.GlView;
import com.pemzo.tolvan.Tolvan;

public final class PurchaseRestartRun {
    private PurchaseRestartRun() {}

    private static void print(String key, Object value) {
        System.out.println(key + " " + value);
        System.out.flush();
    }

    /** Usage: PurchaseRestartRun WRITABLE_DIR ASSET_DIR NOTICE_URL PROBE_LIBRARY pause|start */
    public static void main(String[] args) throws Exception {
        Tolvan.load();
        System.load(args[3]);
        Tolvan.nativeSetNoticeUrl(args[2]);
        Tolvan.nativeSetFolders(args[0], args[1]);
        Probe.watch();
        GlView.load();
        GlView.create(320, 568);
        Tolvan.nativeRendererInit(320, 568);
        Tolvan.frames(3);
        print("gold", Probe.savedGold());
        if (args[4].equals("pause")) {
            Tolvan.nativePause();
            Tolvan.completeOnBillingThread(1);
            Tolvan.joinBilling();
            print("goldPaused", Probe.savedGold());
        }
        print("done", "yes");
        // No shutdown of any kind (halt would still run the library's exit code): the process
        // is gone, with whatever the save held.
        String pid = Long.toString(ProcessHandle.current().pid());
        new ProcessBuilder("kill", "-KILL", pid).start().waitFor();
        Thread.sleep(10000);
    }
}
