// The native entry points of the host class "com/pemzo/tolvan/Tolvan": library load and the
// native methods, each handed on to the app shell.
// NOTE: the one file of the game that includes jni.h. The JavaVM goes to the engine's host-call
// support through installJniHostCalls, so no jni backend header is seen here.
#include <jni.h>

#include <string>

#include "engine/core/HostCalls.h"
#include "game/app/AppShell.h"
#include "game/app/NativeHost.h"
#include "game/host/RootViewManager.h"

namespace {

// Copies a Java string into one the native side owns. A null reference and a failed conversion
// both give an empty string, so callers cannot tell the two apart. The bytes are JNI's modified
// UTF-8, which differs from standard UTF-8 for characters beyond the 16-bit range.
std::string toString(JNIEnv* env, jstring text)
{
    if (text == nullptr) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) {
        return {};
    }
    // The copy has to be made before the release, after which the characters may no longer be
    // read.
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*)
{
    return engine::installJniHostCalls(vm, RootViewManager::kHostClass);
}

// The JVM finds these functions by name, built from package, class and method, so renaming either
// side breaks the link. The jclass parameter marks a static Java method. The host has to call this
// one before the first nativeRendererInit, as NativeHost::prepare requires.
JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeSetFolders(JNIEnv* env, jclass,
                                                                     jstring writable,
                                                                     jstring assets)
{
    NativeHost::prepare(toString(env, writable), toString(env, assets));
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeSetNoticeUrl(JNIEnv* env, jclass,
                                                                       jstring url)
{
    AppShell::setNoticeUrl(toString(env, url));
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeRendererInit(JNIEnv*, jclass, jint width,
                                                                       jint height)
{
    AppShell::rendererInit(width, height);
}

// Why the first renderer init could not start the game (the picture it could not read), for the
// host to show; empty while the game runs.
JNIEXPORT jstring JNICALL Java_com_pemzo_tolvan_Tolvan_nativeStartFailure(JNIEnv* env, jclass)
{
    return env->NewStringUTF(AppShell::startFailure().c_str());
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeSurfaceChanged(JNIEnv*, jclass,
                                                                         jint width, jint height)
{
    AppShell::surfaceChanged(width, height);
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeDrawFrame(JNIEnv*, jclass, jfloat dt)
{
    AppShell::drawFrame(dt);
}

// The id tells fingers apart: the host has to send the same id for a finger's moves and for its
// end or cancel. Coordinates are passed on as received, with no conversion here.
JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeTouchBegan(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y)
{
    AppShell::touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeTouchMoved(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y)
{
    AppShell::touchMoved(id, x, y);
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeTouchEnded(JNIEnv*, jclass, jint id,
                                                                     jfloat x, jfloat y)
{
    AppShell::touchEnded(id, x, y);
}

// Kept apart from the ended call so that a touch the system takes away need not count as a
// finished tap.
JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeTouchCancelled(JNIEnv*, jclass, jint id,
                                                                         jfloat x, jfloat y)
{
    AppShell::touchCancelled(id, x, y);
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativePause(JNIEnv*, jclass)
{
    AppShell::enterBackground();
}

JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativeResume(JNIEnv*, jclass)
{
    AppShell::enterForeground();
}

// The tier is handed on unchecked; this layer sets no range for it.
JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativePurchaseCompleted(JNIEnv*, jclass,
                                                                            jint tier)
{
    AppShell::purchaseCompleted(tier);
}

// Carries no tier, so the shell cannot learn from this call which purchase was dropped.
JNIEXPORT void JNICALL Java_com_pemzo_tolvan_Tolvan_nativePurchaseCancelled(JNIEnv*, jclass)
{
    AppShell::purchaseCancelled();
}

}  // extern "C"
