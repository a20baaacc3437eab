// Native side of the JVM host's GL view (com.pemzo.tolvan.GlView): one EGL context at a time,
// current on the Java thread that made it, and its pixels read back.
#include <GLES2/gl2.h>
#include <jni.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hosts/jvm/glview/EglContext.h"

namespace {

struct View {
    std::unique_ptr<jvmhost::EglContext> context;
    int width = 0;  // pixels
    int height = 0;
};

View& view()
{
    static View v;
    return v;
}

}  // namespace

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_pemzo_tolvan_GlView_create(JNIEnv*, jclass, jint width,
                                                               jint height)
{
    View& v = view();
    v.context.reset();
    std::string error;
    v.context = jvmhost::EglContext::create(width, height, error);
    if (!v.context) {
        std::fprintf(stderr, "GlView: %s\n", error.c_str());
        return JNI_FALSE;
    }
    v.width = width;
    v.height = height;
    return JNI_TRUE;
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_GlView_destroy(JNIEnv*, jclass)
{
    view().context.reset();
}

JNIEXPORT jbyteArray JNICALL Java_com_pemzo_tolvan_GlView_readPixels(JNIEnv* env, jclass)
{
    const View& v = view();
    if (!v.context) {
        return nullptr;
    }
    const std::size_t row = static_cast<std::size_t>(v.width) * 4;
    std::vector<jbyte> pixels(row * v.height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, v.width, v.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads rows from the bottom; Java's pictures store them from the top.
    for (int y = 0; y < v.height / 2; ++y) {
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (v.height - 1 - y) * row);
    }
    jbyteArray out = env->NewByteArray(static_cast<jsize>(pixels.size()));
    if (out != nullptr) {
        env->SetByteArrayRegion(out, 0, static_cast<jsize>(pixels.size()), pixels.data());
    }
    return out;
}

}  // extern "C"
