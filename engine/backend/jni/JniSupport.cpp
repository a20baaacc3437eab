// The JavaVM, per-thread attachment and the global references of the host classes.
#include "engine/backend/jni/JniSupport.h"

#include <atomic>
#include <map>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Holds one process-wide JavaVM pointer and gives each thread its JNIEnv, attaching threads the
// JVM does not know yet and detaching those when they end. setJavaVM has to run first: until then
// getEnv and attachCurrentThread return null and cacheClass returns false. Class lookups share one
// mutex-guarded map, so a class found once is later served as a global reference on whichever
// thread asks.
std::atomic<JavaVM*> gJavaVM{nullptr};

struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;  // global references, kept for the process' life
};

ClassCache& classCache()
{
    static ClassCache cache;
    return cache;
}

// Detaches the thread at its end if this code attached it; a JVM refuses to let an attached
// native thread die.
struct ThreadAttachment {
    // Stays null on a thread that was attached elsewhere, and the destructor then leaves that
    // attachment alone.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment tAttachment;

}  // namespace

void JniSupport::setJavaVM(JavaVM* vm)
{
    gJavaVM.store(vm);
}

JavaVM* JniSupport::javaVM()
{
    return gJavaVM.load();
}

JNIEnv* JniSupport::getEnv()
{
    JavaVM* vm = javaVM();
    JNIEnv* env = nullptr;
    if (!vm || vm->GetEnv(reinterpret_cast<void**>(&env), kVersion) != JNI_OK) {
        return nullptr;
    }
    return env;
}

JNIEnv* JniSupport::attachCurrentThread()
{
    // An already attached thread, such as one started by Java, leaves here without touching
    // tAttachment.
    if (JNIEnv* env = getEnv()) {
        return env;
    }
    JavaVM* vm = javaVM();
    if (!vm) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        Log::warn("jni", "cannot attach the thread to the JavaVM");
        return nullptr;
    }
    tAttachment.vm = vm;
    return env;
}

bool JniSupport::cacheClass(const std::string& classPath)
{
    JNIEnv* env = attachCurrentThread();
    return env && findClass(env, classPath);
}

jclass JniSupport::findClass(JNIEnv* env, const std::string& classPath)
{
    ClassCache& cache = classCache();
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.classes.find(classPath); it != cache.classes.end()) {
        return it->second;
    }
    // A miss is not remembered, so the next request for the same path asks the JVM again.
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        // NoClassDefFoundError is the expected answer for a host without that class.
        env->ExceptionClear();
        Log::info("jni", "class %s not found", classPath.c_str());
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    // The local reference is tied to this thread and native call; only the global one may be
    // stored and shared.
    env->DeleteLocalRef(local);
    if (global) {
        cache.classes.emplace(classPath, global);
    }
    return global;
}

bool JniSupport::clearException(JNIEnv* env, const char* context)
{
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) {
        return false;
    }
    // JNI forbids most calls while an exception is pending, so it is cleared before the object is
    // questioned; `thrown` remains usable.
    env->ExceptionClear();
    std::string text = "an exception";
    jclass type = env->GetObjectClass(thrown);
    jmethodID toString = env->GetMethodID(type, "toString", "()Ljava/lang/String;");
    if (toString) {
        auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (described && !env->ExceptionCheck()) {
            if (const char* chars = env->GetStringUTFChars(described, nullptr)) {
                text = chars;
                env->ReleaseStringUTFChars(described, chars);
            }
        }
        if (described) {
            env->DeleteLocalRef(described);
        }
    }
    // Looking up or running toString may have thrown in its turn; the caller must get the
    // environment back with nothing pending.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    Log::warn("jni", "%s threw %s", context, text.c_str());
    return true;
}

}  // namespace engine
