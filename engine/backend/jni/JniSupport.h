// The JavaVM handed over by JNI_OnLoad, thread environments and the cache of host classes.
#pragma once

#include <jni.h>

#include <string>

namespace engine {

class JniSupport {
public:
    // The native-interface version the game's libraries ask for (1.4).
    static constexpr jint kVersion = 0x10004;

    // Called from JNI_OnLoad.
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The current thread's environment, or null when the thread is not attached.
    static JNIEnv* getEnv();
    // The current thread's environment, attaching the thread when needed; a thread attached
    // here is detached again when it ends. Null when there is no JavaVM or attaching fails.
    static JNIEnv* attachCurrentThread();

    // Looks a class up ("com/example/Host") and keeps it as a global reference. Call it from
    // JNI_OnLoad: on a thread started by native code FindClass sees only the system classes.
    static bool cacheClass(const std::string& classPath);
    // The cached class, looked up and cached now if it is not yet (null when it is missing).
    static jclass findClass(JNIEnv* env, const std::string& classPath);

    // Clears a pending Java exception and logs it with `context`; true when there was one.
    static bool clearException(JNIEnv* env, const char* context);
};

}  // namespace engine
