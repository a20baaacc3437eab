// Plays a runner script through the library's entry points in a real GL context, as a phone's
// GL view drives it, and writes a PNG of the surface at each shot; then loses the context and
// makes a new one, and makes the share screenshot. Prints "KEY value" lines for the test.
package hosttest;

import com.pemzo.tolvan.GlView;
import com.pemzo.tolvan.Tolvan;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;

public final class GlPlayRun {
    private static final int WIDTH = 640;  // the surface: the design size, so pixels are points
    private static final int HEIGHT = 1136;

    private GlPlayRun() {}

    private static void print(String key, Object value) {
        System.out.println(key + " " + value);
    }

    // The runner's commands that move the game: taps at design points (origin lower left),
    // waits in seconds and frames of 1/60 s, and shots.
    private static void play(String script, String shots) throws IOException {
        for (String raw : Files.readAllLines(Paths.get(script), StandardCharsets.UTF_8)) {
            int hash = raw.indexOf('#');
            String[] words = (hash >= 0 ? raw.substring(0, hash) : raw).trim().split("\\s+");
            switch (words[0]) {
                case "tap":
                    Tolvan.tap(Float.parseFloat(words[1]), HEIGHT - Float.parseFloat(words[2]));
                    break;
                case "wait":
                    Tolvan.frames((int) Math.round(Double.parseDouble(words[1]) * 60));
                    break;
                case "frames":
                    Tolvan.frames(Integer.parseInt(words[1]));
                    break;
                case "shot":
                    GlView.savePng(WIDTH, HEIGHT, shots + words[1]);
                    print("shot", words[1]);
                    break;
                default:
                    break;
            }
        }
    }

    /** Usage: GlPlayRun WRITABLE_DIR ASSET_DIR NOTICE_URL PROBE_LIBRARY SCRIPT SHOT_DIR */
    public static void main(String[] args) throws IOException {
        Tolvan.load();
        GlView.load();
        System.load(args[3]);
        // The headless runner's seed in the script tests.
        Probe.fixSeed(5);
        Tolvan.nativeSetNoticeUrl(args[2]);
        Tolvan.nativeSetFolders(args[0], args[1]);
        Probe.watch();
        if (!GlView.create(WIDTH, HEIGHT)) {
            print("done", "no GL context");
            return;
        }
        Tolvan.nativeRendererInit(WIDTH, HEIGHT);
        String failure = Tolvan.nativeStartFailure();
        print("failure", failure);
        if (!failure.isEmpty()) {
            // The activity still goes to the background and comes back, and draws its frames.
            Tolvan.nativePause();
            Tolvan.nativeResume();
            Tolvan.nativeDrawFrame(1.0f / 60.0f);
            print("done", "yes");
            return;
        }
        play(args[4], args[5]);

        // A frame of no time draws the same state again: before and after the loss alike.
        print("scene", Probe.sceneId());
        print("layer", Probe.gameLayerId());
        print("children", Probe.gameLayerChildren());
        Tolvan.nativeDrawFrame(0.0f);
        GlView.savePng(WIDTH, HEIGHT, args[5] + "before-loss.png");
        GlView.destroy();
        GlView.create(WIDTH, HEIGHT);
        Tolvan.nativeRendererInit(WIDTH, HEIGHT);
        Tolvan.nativeDrawFrame(0.0f);
        GlView.savePng(WIDTH, HEIGHT, args[5] + "after-loss.png");
        print("scene2", Probe.sceneId());
        print("layer2", Probe.gameLayerId());
        print("children2", Probe.gameLayerChildren());
        print("foreground", Probe.foregroundPosts());

        print("screenshot", Probe.saveScreenShot());
        print("done", "yes");
    }
}
