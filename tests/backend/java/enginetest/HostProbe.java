// The host side of the JNI round trip: static methods the native library calls back.
package enginetest;

import java.util.ArrayList;
import java.util.List;

public final class HostProbe {
    private static final List<String> calls = new ArrayList<>();
    private static final List<Thread> callers = new ArrayList<>();

    private static native int runCalls();

    private static synchronized void note(String call) {
        calls.add(call);
        callers.add(Thread.currentThread());
    }

    public static void record(int value) { note("record " + value); }

    public static void share(String text, String path) { note("share " + text + " " + path); }

    public static void flag(boolean on) { note("flag " + on); }

    public static void fail() {
        note("fail");
        throw new IllegalStateException("host refused");
    }

    // Returns the process exit status: 0 when every expectation held.
    public static int check(String library) throws InterruptedException {
        System.load(library);
        int failures = runCalls();
        List<String> expected = List.of("record 7", "share 宿屋×\uD83C\uDFF0 /tmp/s.jpg",
                "flag true", "fail", "record 8", "record 9");
        boolean ok = failures == 0 && calls.equals(expected);
        if (ok) {
            Thread main = Thread.currentThread();
            for (int i = 0; i < 4; ++i) {
                ok &= callers.get(i) == main;
            }
            Thread attached = callers.get(4);
            // Detached when the native thread ended: the VM sees it terminate.
            attached.join(5000);
            ok &= attached != main && !attached.isAlive();
            ok &= callers.get(5) == main;
        }
        if (!ok) {
            System.err.println("native failures 0x" + Integer.toHexString(failures)
                    + ", calls " + calls + ", callers " + callers);
        }
        return ok ? 0 : 1;
    }
}
