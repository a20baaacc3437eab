// A sound device for the sound run on a machine without one: a mixer whose clips play nothing
// and note what they were given when they are started ("44100 Hz, 1 channels, 16 bits, 6174
// bytes").
package hosttest;

import java.util.ArrayList;
import java.util.List;
import javax.sound.sampled.AudioFormat;
import javax.sound.sampled.AudioInputStream;
import javax.sound.sampled.AudioSystem;
import javax.sound.sampled.Clip;
import javax.sound.sampled.Control;
import javax.sound.sampled.DataLine;
import javax.sound.sampled.Line;
import javax.sound.sampled.LineEvent;
import javax.sound.sampled.LineListener;
import javax.sound.sampled.Mixer;
import javax.sound.sampled.spi.MixerProvider;

public final class FakeMixerProvider extends MixerProvider {
    public static final String NAME = "tolvan test mixer";
    private static final Mixer.Info INFO =
            new Mixer.Info(NAME, "tolvan", "clips that play nothing", "1") {};
    private static final List<String> played = new ArrayList<>();

    /** What each clip started since the last take was given, in order. */
    public static List<String> takePlayed() {
        synchronized (played) {
            List<String> taken = new ArrayList<>(played);
            played.clear();
            return taken;
        }
    }

    @Override
    public Mixer.Info[] getMixerInfo() {
        return new Mixer.Info[] {INFO};
    }

    @Override
    public Mixer getMixer(Mixer.Info info) {
        if (info != INFO) {
            throw new IllegalArgumentException("not this provider's mixer");
        }
        return new FakeMixer();
    }

    private static final class FakeMixer implements Mixer {
        private static final Line.Info CLIP = new Line.Info(Clip.class);

        public Mixer.Info getMixerInfo() { return INFO; }
        public Line.Info[] getSourceLineInfo() { return new Line.Info[] {CLIP}; }
        public Line.Info[] getTargetLineInfo() { return new Line.Info[0]; }
        public Line.Info[] getSourceLineInfo(Line.Info info) {
            return isLineSupported(info) ? getSourceLineInfo() : new Line.Info[0];
        }
        public Line.Info[] getTargetLineInfo(Line.Info info) { return new Line.Info[0]; }
        public boolean isLineSupported(Line.Info info) {
            return Clip.class.isAssignableFrom(info.getLineClass());
        }
        public Line getLine(Line.Info info) {
            if (!isLineSupported(info)) {
                throw new IllegalArgumentException("only clips");
            }
            return new FakeClip();
        }
        public int getMaxLines(Line.Info info) { return AudioSystem.NOT_SPECIFIED; }
        public Line[] getSourceLines() { return new Line[0]; }
        public Line[] getTargetLines() { return new Line[0]; }
        public void synchronize(Line[] lines, boolean maintainSync) {}
        public void unsynchronize(Line[] lines) {}
        public boolean isSynchronizationSupported(Line[] lines, boolean maintainSync) {
            return false;
        }
        public Line.Info getLineInfo() { return new Line.Info(Mixer.class); }
        public void open() {}
        public void close() {}
        public boolean isOpen() { return true; }
        public Control[] getControls() { return new Control[0]; }
        public boolean isControlSupported(Control.Type control) { return false; }
        public Control getControl(Control.Type control) {
            throw new IllegalArgumentException("no controls");
        }
        public void addLineListener(LineListener listener) {}
        public void removeLineListener(LineListener listener) {}
    }

    private static final class FakeClip implements Clip {
        private final List<LineListener> listeners = new ArrayList<>();
        private AudioFormat format;
        private int bytes;
        private boolean open;
        private boolean running;

        private void tell(LineEvent.Type type) {
            for (LineListener listener : new ArrayList<>(listeners)) {
                listener.update(new LineEvent(this, type, 0));
            }
        }

        public void open(AudioFormat format, byte[] data, int offset, int length) {
            this.format = format;
            this.bytes = length;
            open = true;
            tell(LineEvent.Type.OPEN);
        }
        public void open(AudioInputStream stream) {
            throw new IllegalStateException("the shell hands over decoded frames");
        }
        public void start() {
            if (!open) {
                throw new IllegalStateException("started before it was opened");
            }
            synchronized (played) {
                played.add((int) format.getSampleRate() + " Hz, " + format.getChannels()
                        + " channels, " + format.getSampleSizeInBits() + " bits, " + bytes
                        + " bytes");
            }
            running = true;
            tell(LineEvent.Type.START);
            // It plays nothing, so it is over at once.
            running = false;
            tell(LineEvent.Type.STOP);
        }
        public void stop() { running = false; }
        public void close() {
            open = false;
            tell(LineEvent.Type.CLOSE);
        }
        public boolean isOpen() { return open; }
        public boolean isRunning() { return running; }
        public boolean isActive() { return running; }
        public AudioFormat getFormat() { return format; }
        public int getFrameLength() { return format == null ? 0 : bytes / format.getFrameSize(); }
        public long getMicrosecondLength() { return 0; }
        public void setFramePosition(int frames) {}
        public void setMicrosecondPosition(long microseconds) {}
        public void setLoopPoints(int start, int end) {}
        public void loop(int count) { start(); }
        public void drain() {}
        public void flush() {}
        public int getBufferSize() { return bytes; }
        public int available() { return 0; }
        public int getFramePosition() { return 0; }
        public long getLongFramePosition() { return 0; }
        public long getMicrosecondPosition() { return 0; }
        public float getLevel() { return 0; }
        public Line.Info getLineInfo() { return new DataLine.Info(Clip.class, format); }
        public void open() { open = true; }
        public Control[] getControls() { return new Control[0]; }
        public boolean isControlSupported(Control.Type control) { return false; }
        public Control getControl(Control.Type control) {
            throw new IllegalArgumentException("no controls");
        }
        public void addLineListener(LineListener listener) { listeners.add(listener); }
        public void removeLineListener(LineListener listener) { listeners.remove(listener); }
    }
}
