// The share dialog's JNI steps, each failure logged under the launcher's tag.
#include "game/app/JniTweetDialog.h"

#include <jni.h>

#include "engine/backend/jni/JniSupport.h"
#include "engine/base/Log.h"
#include "game/host/NativeCodeLauncher.h"
#include "game/host/RootViewManager.h"

bool JniTweetDialog::open(const char* text, const char* imagePath)
{
    JavaVM* vm = engine::JniSupport::javaVM();
    if (vm == nullptr) {
        return false;
    }
    const char* tag = NativeCodeLauncher::kLogTag;
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), engine::JniSupport::kVersion) != JNI_OK) {
        engine::Log::warn(tag, "Failed to get the environment using GetEnv()");
    }
    // A thread the JVM did not start gets attached here and detached again when it ends.
    env = engine::JniSupport::attachCurrentThread();
    if (env == nullptr) {
        engine::Log::warn(tag, "Failed to get the environment using AttachCurrentThread()");
        return true;
    }
    // The class was cached as a global reference while the library loaded: a lookup from a
    // thread native code started would see only the system classes. It is never released.
    jclass host = engine::JniSupport::findClass(env, RootViewManager::kHostClass);
    if (host == nullptr) {
        engine::Log::warn(tag, "Failed to find class of %s", RootViewManager::kHostClass);
        return true;
    }
    jmethodID method = env->GetStaticMethodID(host, kMethod, kSignature);
    if (method == nullptr) {
        env->ExceptionClear();
        engine::Log::warn(tag, "Failed to find static method id of %s", kMethod);
        return true;
    }
    jstring textString = env->NewStringUTF(text);
    jstring pathString = env->NewStringUTF(imagePath);
    if (textString != nullptr && pathString != nullptr) {
        env->CallStaticVoidMethod(host, method, textString, pathString);
    }
    engine::JniSupport::clearException(env, kMethod);
    if (textString != nullptr) {
        env->DeleteLocalRef(textString);
    }
    if (pathString != nullptr) {
        env->DeleteLocalRef(pathString);
    }
    return true;
}
