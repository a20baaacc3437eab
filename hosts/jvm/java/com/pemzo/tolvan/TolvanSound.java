// The engine shell's sound: the static methods the library's audio engine calls (each recorded
// with its arguments and the thread it came on), playing WAV effects through javax.sound.sampled
// when the machine has a sound device. Music is recorded only: the JDK decodes no MP3.
// NOTE: nothing here may throw into native code; a failure to play is printed once and the game
// plays on silently.
package com.pemzo.tolvan;

import java.io.File;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.FloatControl;
import javax.sound.sampled.Line;
import javax.sound.sampled.LineEvent;
import javax.sound.sampled.LineUnavailableException;

public final class TolvanSound {
    /** A decoded effect, ready to be handed to a new clip. */
    private static final class Effect {
        final AudioFormat format;
        final byte[] frames;

        Effect(AudioFormat format, byte[] frames) {
            this.format = format;
            this.frames = frames;
        }
    }

    private static final List<Tolvan.Call> calls = new ArrayList<>();
    // Effects are decoded and started on this thread, so the game's frame never waits on a
    // sound device.
    private static final ExecutorService player = Executors.newSingleThreadExecutor(runnable -> {
        Thread thread = new Thread(runnable, "sound");
        thread.setDaemon(true);
        return thread;
    });
    // Touched on the player thread only.
    private static final Map<String, Effect> effects = new HashMap<>();
    private static boolean deviceProbed = false;
    private static boolean deviceMissing = false;
    private static volatile boolean muted = false;
    // Percent; an effect at 0 is not played.
    private static volatile int effectsVolume = 100;

    private TolvanSound() {}

    // --- Called by the library (engine/backend/jni/JniAudio.h); paths are full paths ---
    public static void preloadBackgroundMusic(String path) {
        record("preloadBackgroundMusic(\"" + path + "\")");
    }
    public static void playBackgroundMusic(String path, boolean loop) {
        record("playBackgroundMusic(\"" + path + "\", " + loop + ")");
    }
    public static void pauseBackgroundMusic() { record("pauseBackgroundMusic()"); }
    public static void resumeBackgroundMusic() { record("resumeBackgroundMusic()"); }
    public static void stopBackgroundMusic() { record("stopBackgroundMusic()"); }
    public static void preloadEffect(String path) {
        record("preloadEffect(\"" + path + "\")");
        onPlayer(() -> effect(path));
    }
    public static void playEffect(String path) {
        record("playEffect(\"" + path + "\")");
        if (!muted && effectsVolume > 0) {
            onPlayer(() -> play(path));
        }
    }
    public static void setMuted(boolean on) {
        record("setMuted(" + on + ")");
        muted = on;
    }
    /** The music's and the effects' loudness in percent; an effect at 0 is not played. */
    public static void setVolumes(int music, int effects) {
        record("setVolumes(" + music + ", " + effects + ")");
        effectsVolume = Math.max(0, Math.min(100, effects));
    }

    // --- Recording ---

    /** Hands over the calls recorded since the last take, in arrival order. */
    public static List<Tolvan.Call> takeCalls() {
        synchronized (calls) {
            List<Tolvan.Call> taken = new ArrayList<>(calls);
            calls.clear();
            return taken;
        }
    }

    private static void record(String text) {
        synchronized (calls) {
            calls.add(new Tolvan.Call(text, Thread.currentThread().getName()));
        }
    }

    // --- Playing ---

    private static void onPlayer(Runnable task) {
        try {
            player.execute(task);
        } catch (RuntimeException refused) {
            // The executor is gone only while the JVM shuts down: nothing is left to hear.
        }
    }

    // The effect of a WAV file, decoded once; null for other files, unreadable ones (printed
    // once) and when there is no sound device.
    private static Effect effect(String path) {
        if (!deviceProbed) {
            deviceProbed = true;
            deviceMissing = !hasDevice();
        }
        if (deviceMissing || !path.endsWith(".wav")) {
            return null;
        }
        if (effects.containsKey(path)) {
            return effects.get(path);
        }
        Effect decoded = null;
        try (AudioInputStream in = AudioSystem.getAudioInputStream(new File(path))) {
            decoded = new Effect(in.getFormat(), in.readAllBytes());
        } catch (Exception | LinkageError failure) {
            System.err.println("TolvanSound: cannot read " + path + ": " + failure);
        }
        effects.put(path, decoded);
        return decoded;
    }

    // A machine without sound (a server, a test runner) offers no clip line at all.
    private static boolean hasDevice() {
        try {
            return AudioSystem.isLineSupported(new Line.Info(Clip.class));
        } catch (Exception | LinkageError failure) {
            return false;
        }
    }

    // The effects' volume as the clip's gain, where its line has one.
    private static void applyVolume(Clip clip) {
        if (effectsVolume >= 100 || !clip.isControlSupported(FloatControl.Type.MASTER_GAIN)) {
            return;
        }
        FloatControl gain = (FloatControl) clip.getControl(FloatControl.Type.MASTER_GAIN);
        float decibels = (float) (20.0 * Math.log10(effectsVolume / 100.0));
        gain.setValue(Math.max(gain.getMinimum(), Math.min(gain.getMaximum(), decibels)));
    }

    private static void play(String path) {
        Effect sound = effect(path);
        if (sound == null) {
            return;
        }
        Clip clip = null;
        try {
            clip = AudioSystem.getClip();
            Clip started = clip;
            clip.addLineListener(event -> {
                if (event.getType() == LineEvent.Type.STOP) {
                    started.close();
                }
            });
            clip.open(sound.format, sound.frames, 0, sound.frames.length);
            applyVolume(clip);
            clip.start();
        } catch (LineUnavailableException busy) {
            // Every line is playing already (a battle's burst): this effect is dropped.
            if (clip != null) {
                clip.close();
            }
        } catch (Exception | LinkageError failure) {
            // No mixer after all, a device that went away: silent from now on.
            deviceMissing = true;
            System.err.println("TolvanSound: the sound device failed (" + failure
                    + "); effects stay silent");
        }
    }
}
