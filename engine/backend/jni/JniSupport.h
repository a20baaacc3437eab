// The JavaVM handed over by JNI_OnLoad, thread environments, the cache of host classes and
// their methods, and the one way native code calls a static void method of the host.
#pragma once

#include <jni.h>

#include <string>

#include "engine/core/HostCalls.h"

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

    // Calls the static void method `call` names, from any thread (attached when needed). The
    // signature may hold I, Z and Ljava/lang/String; parameters and must return V; arguments
    // that do not fit it call nothing. A method is looked up once: a missing one is logged
    // the first time and silent after. False when nothing was called or the method threw (its
    // exception is cleared and logged).
    static bool callStaticVoid(const HostCall& call);
};

}  // namespace engine
