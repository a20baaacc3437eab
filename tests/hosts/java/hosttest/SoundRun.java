// Plays the engine shell's side of the sound: from a save at closing time through the title,
// the continue button's tap and into the night's battle, printing what reached TolvanSound as
// "sound PHASE TEXT @THREAD", each path cut to its file name, and the clips the sound thread
// started on the test's sound device.
package hosttest;

import com.pemzo.tolvan.GlView;
import com.pemzo.tolvan.Tolvan;
import com.pemzo.tolvan.TolvanSound;

public final class SoundRun {
    private SoundRun() {}

    private static void printSounds(String phase) {
        for (Tolvan.Call call : TolvanSound.takeCalls()) {
            String text = call.text.replaceAll("\"[^\"]*/", "\"");
            System.out.println("sound " + phase + " " + text + " @" + call.thread);
        }
    }

    // Waits up to five seconds for the sound thread to start `count` clips on the test mixer,
    // and prints each as "clip PHASE RATE Hz, CHANNELS channels, BITS bits, BYTES bytes".
    private static void printClips(String phase, int count) throws InterruptedException {
        java.util.List<String> clips = new java.util.ArrayList<>();
        for (int i = 0; i < 500 && clips.size() < count; ++i) {
            clips.addAll(FakeMixerProvider.takePlayed());
            Thread.sleep(10);
        }
        for (String clip : clips) {
            System.out.println("clip " + phase + " " + clip);
        }
    }

    /** Usage: SoundRun WRITABLE_DIR ASSET_DIR NOTICE_URL PROBE_LIBRARY */
    public static void main(String[] args) throws InterruptedException {
        // The clips come from the test mixer, whatever devices the machine has.
        System.setProperty("javax.sound.sampled.Clip", FakeMixerProvider.class.getName() + "#"
                + FakeMixerProvider.NAME);
        Tolvan.load();
        System.load(args[3]);
        Tolvan.nativeSetNoticeUrl(args[2]);
        Tolvan.nativeSetFolders(args[0], args[1]);
        // Chapter 4's evening at closing time, past the tutorial: a continue goes into the night.
        Probe.preset("GAME_STATUS", 9);
        Probe.preset("IS_TUTORIAL", 0);
        Probe.preset("IS_SELECTRD_GAME_MODE", 1);
        Probe.preset("GOLD", 3000);
        Probe.preset("CURRENT_STAGE", 4);

        // The sound manager preloads every file, and the title starts its music at once.
        GlView.load();
        GlView.create(320, 568);
        Tolvan.nativeRendererInit(320, 568);
        Tolvan.frames(60);
        printSounds("start");
        // The continue button, at design point (540, 510) of a surface at half the design size.
        Tolvan.tap(270, 568 - 255);
        Tolvan.frames(1);
        printSounds("tap");
        printClips("tap", 1);
        Tolvan.frames(300);
        printSounds("battle");
        Tolvan.nativePause();
        Tolvan.nativeResume();
        printSounds("away");
        System.out.println("done yes");
    }
}
