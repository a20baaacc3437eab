// Loads the probe through a class loader of its own, as an app's classes are loaded, so that a
// native thread's FindClass cannot reach it and the cached class is what the calls use.
package enginetest;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

public final class Launcher {
    public static void main(String[] args) throws Exception {
        URL classes = new File(args[0]).toURI().toURL();
        try (URLClassLoader loader =
                new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
            Class<?> probe = loader.loadClass("enginetest.HostProbe");
            int status = (int) probe.getMethod("check", String.class).invoke(null, args[1]);
            System.exit(status);
        }
    }
}
