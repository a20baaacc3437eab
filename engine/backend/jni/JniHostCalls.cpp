// Host calls through JNI: argument checking, Java strings from UTF-8, exceptions cleared; and
// the entry that installs them when a JVM loads the library.
#include "engine/backend/jni/JniHostCalls.h"

#include <memory>
#include <optional>
#include <vector>

#include "engine/backend/jni/JniSupport.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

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
    if (rest != ")V") {
        return std::nullopt;
    }
    return kinds;
}

// UTF-8 to UTF-16, so characters beyond the BMP survive (NewStringUTF wants modified UTF-8).
std::u16string toUtf16(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        if (code >= 0x10000) {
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

}  // namespace

void JniHostCalls::setJavaVM(JavaVM* vm)
{
    JniSupport::setJavaVM(vm);
}

bool JniHostCalls::cacheClass(const std::string& classPath)
{
    return JniSupport::cacheClass(classPath);
}

bool JniHostCalls::callStaticVoid(const HostCall& call)
{
    const auto kinds = parseSignature(call.signature);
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
    JNIEnv* env = JniSupport::attachCurrentThread();
    if (!env) {
        Log::info("jni", "no JavaVM for %s", call.method.c_str());
        return false;
    }
    jclass type = JniSupport::findClass(env, call.classPath);
    if (!type) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(type, call.method.c_str(), call.signature.c_str());
    if (!method) {
        env->ExceptionClear();
        Log::info("jni", "static method %s%s not found", call.method.c_str(),
                  call.signature.c_str());
        return false;
    }
    std::vector<jvalue> values(call.args.size());
    std::vector<jstring> strings;
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (const auto* number = std::get_if<std::int32_t>(&call.args[i])) {
            if ((*kinds)[i] == ParamKind::Bool) {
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
            JniSupport::clearException(env, "NewString");
            for (jstring made : strings) {
                env->DeleteLocalRef(made);
            }
            return false;
        }
        strings.push_back(string);
        values[i].l = string;
    }
    env->CallStaticVoidMethodA(type, method, values.data());
    const bool threw = JniSupport::clearException(env, call.method.c_str());
    for (jstring made : strings) {
        env->DeleteLocalRef(made);
    }
    return !threw;
}

int installJniHostCalls(void* javaVM, const std::string& hostClass)
{
    JniHostCalls::setJavaVM(static_cast<JavaVM*>(javaVM));
    if (!JniHostCalls::cacheClass(hostClass)) {
        Log::warn("jni", "host class %s missing; host calls stay silent", hostClass.c_str());
    }
    HostCalls::sharedInstance().setBackend(std::make_unique<JniHostCalls>());
    return JniSupport::kVersion;
}

}  // namespace engine
