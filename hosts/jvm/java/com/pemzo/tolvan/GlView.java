// The JVM host's stand-in for a phone's GL view: an OpenGL ES 2 context (Mesa's EGL with no
// display) made current on the calling thread, as a GL view makes one on its GL thread before
// it calls the library's renderer init and frames.
package com.pemzo.tolvan;

import java.awt.image.BufferedImage;
import java.io.File;
import java.io.IOException;
import javax.imageio.ImageIO;

public final class GlView {
    private GlView() {}

    /** Loads libtolvan_glview.so from java.library.path. */
    public static void load() {
        System.loadLibrary("tolvan_glview");
    }

    /** A new context with a `width` x `height` surface, current on this thread; the old one
     * goes first. False (and a line on stderr) when EGL gives none. */
    public static native boolean create(int width, int height);

    /** The context goes with everything made in it, as when a phone's surface is lost. */
    public static native void destroy();

    /** The surface's pixels, RGBA, rows from the top; null without a context. */
    public static native byte[] readPixels();

    /** The surface as a PNG file. */
    public static void savePng(int width, int height, String path) throws IOException {
        byte[] rgba = readPixels();
        BufferedImage image = new BufferedImage(width, height, BufferedImage.TYPE_INT_RGB);
        for (int i = 0; i < width * height; ++i) {
            int r = rgba[4 * i] & 0xff;
            int g = rgba[4 * i + 1] & 0xff;
            int b = rgba[4 * i + 2] & 0xff;
            image.setRGB(i % width, i / width, (r << 16) | (g << 8) | b);
        }
        ImageIO.write(image, "png", new File(path));
    }
}
