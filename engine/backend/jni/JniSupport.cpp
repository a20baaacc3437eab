// The JavaVM, per-thread attachment, the global references of the host classes and their
// methods, and the static void calls made through them.
#include "engine/backend/jni/JniSupport.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Carries a host call from any native thread into Java. A call's arguments are first checked
// against its signature, then the thread gets an environment, the class and method come from a
// cache shared under one mutex, and the arguments become JNI values. The JavaVM has to be stored
// before anything else works; until then no environment is available and calls return false.
// Exceptions raised by the lookups or by the called method are cleared here, so none stays pending
// for the next JNI call.
std::atomic<JavaVM*> gJavaVM{nullptr};

// The mutex guards both maps and is not recursive. findClass and staticMethod each take it on
// their own, so neither may be called while it is held.
struct ClassCache {
    std::mutex mutex;
    std::map<std::string, jclass> classes;  // global references, kept for the process' life
    // By class path, name and signature; null for a method the class lacks. An ID stays valid
    // while its class is loaded, which the global reference above guarantees.
    std::map<std::string, jmethodID> staticMethods;
};

ClassCache& classCache()
{
    static ClassCache cache;
    return cache;
}

// Detaches the thread at its end if this code attached it; a JVM refuses to let an attached
// native thread die.
struct ThreadAttachment {
    // Stays null on threads that were already attached, such as Java's own, so that their end does
    // not detach them here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment()
    {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};

thread_local ThreadAttachment tAttachment;

// Int and Bool both arrive as a 32-bit integer argument; they are kept apart because each fills a
// different member of jvalue.
enum class ParamKind { Int, Bool, String };

// The parameter kinds of a "(...)V" signature; nullopt when it holds anything else.
std::optional<std::vector<ParamKind>> parseSignature(const std::string& signature)
{
    constexpr std::string_view kString = "Ljava/lang/String;";
    std::string_view rest = signature;
    if (rest.empty() || rest.front() != '(') {
        return std::nullopt;
    }
    rest.remove_prefix(1);
    std::vector<ParamKind> kinds;
    // For "(Ljava/lang/String;Z)V" this collects String, then Bool, and leaves ")V" in `rest`.
    while (!rest.empty() && rest.front() != ')') {
        if (rest.front() == 'I' || rest.front() == 'Z') {
            kinds.push_back(rest.front() == 'I' ? ParamKind::Int : ParamKind::Bool);
            rest.remove_prefix(1);
        } else if (rest.starts_with(kString)) {
            kinds.push_back(ParamKind::String);
            rest.remove_prefix(kString.size());
        } else {
            return std::nullopt;
        }
    }
    // Comparing all that is left rejects a missing parenthesis, another return type and trailing
    // text in one test.
    if (rest != ")V") {
        return std::nullopt;
    }
    return kinds;
}

// UTF-8 to UTF-16, so characters beyond the BMP survive (NewStringUTF wants modified UTF-8).
std::u16string toUtf16(const std::string& text)
{
    std::u16string out;
    // Enough for any input: a sequence of one to three bytes gives one unit, four bytes give two,
    // and a rejected byte gives one.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell the sequence's length; 0 marks a byte that cannot start
        // one, such as a stray continuation byte.
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        // The length is tested against the end of the text first, so a sequence cut short is never
        // read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            code = (code << 6) | (next & 0x3F);
        }
        // Only one byte is skipped after a bad sequence, so a valid character starting right
        // behind the bad lead byte is still found.
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
            // Splits the code into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits 0x3D
            // give D83D and lower ten bits 0x200 give DE00.
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// The method, looked up on first use; null (logged that once) when the class lacks it.
jmethodID staticMethod(JNIEnv* env, jclass type, const HostCall& call)
{
    ClassCache& cache = classCache();
    // The signature is part of the key, so overloads of one method get entries of their own, as in
    // "com/example/Sound.setMuted(Z)V".
    const std::string key = call.classPath + '.' + call.method + call.signature;
    std::lock_guard lock(cache.mutex);
    if (auto it = cache.staticMethods.find(key); it != cache.staticMethods.end()) {
        return it->second;
    }
    jmethodID method = env->GetStaticMethodID(type, call.method.c_str(), call.signature.c_str());
    if (!method) {
        // NoSuchMethodError: a host may leave out what it does not offer.
        env->ExceptionClear();
        Log::info("jni", "static method %s%s not found; its calls stay silent", call.method.c_str(),
                  call.signature.c_str());
    }
    // A null is stored too, which is what keeps a missing method from being looked up and logged
    // again.
    cache.staticMethods.emplace(key, method);
    return method;
}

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
    // A thread that already has an environment returns before `tAttachment` is set, so only
    // attachments made below are undone at thread end.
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
    // A miss is not stored, unlike a missing method: the next call for this class searches and
    // logs again.
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        // NoClassDefFoundError is the expected answer for a host without that class.
        env->ExceptionClear();
        Log::info("jni", "class %s not found", classPath.c_str());
        return nullptr;
    }
    // FindClass gives a local reference, usable only on this thread and for a limited time; the
    // cache is shared by all threads and needs a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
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
    // The exception must be cleared before the calls below, as JNI forbids most functions while
    // one is pending. `thrown` still refers to the object.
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
    // toString, or looking it up, may have thrown in turn; that second exception is dropped and
    // the log keeps the fallback text.
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    env->DeleteLocalRef(thrown);
    Log::warn("jni", "%s threw %s", context, text.c_str());
    return true;
}

bool JniSupport::callStaticVoid(const HostCall& call)
{
    const auto kinds = parseSignature(call.signature);
    // `kinds` is tested first, and the loop runs only while this holds, so a signature that did
    // not parse is never dereferenced and the indices fit both lists.
    bool argsMatch = kinds && kinds->size() == call.args.size();
    for (std::size_t i = 0; argsMatch && i < call.args.size(); ++i) {
        const bool isString = std::holds_alternative<std::string>(call.args[i]);
        argsMatch = isString == ((*kinds)[i] == ParamKind::String);
    }
    if (!argsMatch) {
        Log::warn("jni", "%s%s does not fit its arguments; not called", call.method.c_str(),
                  call.signature.c_str());
        return false;
    }
    JNIEnv* env = attachCurrentThread();
    if (!env) {
        Log::info("jni", "no JavaVM for %s", call.method.c_str());
        return false;
    }
    jclass type = findClass(env, call.classPath);
    if (!type) {
        return false;
    }
    jmethodID method = staticMethod(env, type, call);
    if (!method) {
        return false;
    }
    std::vector<jvalue> values(call.args.size());
    std::vector<jstring> strings;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (const auto* number = std::get_if<std::int32_t>(&call.args[i])) {
            if ((*kinds)[i] == ParamKind::Bool) {
                // The integer is reduced to JNI_TRUE or JNI_FALSE, so any nonzero value counts as
                // true.
                values[i].z = *number != 0 ? JNI_TRUE : JNI_FALSE;
            } else {
                values[i].i = *number;
            }
            continue;
        }
        const std::u16string text = toUtf16(std::get<std::string>(call.args[i]));
        jstring string = env->NewString(reinterpret_cast<const jchar*>(text.data()),
                                        static_cast<jsize>(text.size()));
        if (!string) {
            clearException(env, "NewString");
            // The strings made for earlier arguments are released on this path as well. A native
            // thread that stays attached has no return to Java that would free its local
            // references.
            for (jstring made : strings) {
                env->DeleteLocalRef(made);
            }
            return false;
        }
        strings.push_back(string);
        values[i].l = string;
    }
    env->CallStaticVoidMethodA(type, method, values.data());
    // Runs straight after the call, before the references are deleted, so that the exception is
    // cleared and named after the method that threw it.
    const bool threw = clearException(env, call.method.c_str());
    for (jstring made : strings) {
        env->DeleteLocalRef(made);
    }
    return !threw;
}

}  // namespace engine
