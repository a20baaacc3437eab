// Calls from the game into static methods of the host class; missing methods are silent.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostArg = std::variant<std::int32_t, std::string>;

struct HostCall {
    std::string classPath;  // "com/example/Host"
    std::string method;
    std::string signature;  // JNI form, "(I)V"
    std::vector<HostArg> args;
};

// Reaches the host: a JavaVM on a phone and the JVM host, a table of functions elsewhere.
class HostCallsBackend {
public:
    virtual ~HostCallsBackend() = default;
    // True when the host took the call: false when the class or the method cannot be found
    // (nothing is called then) or when the method threw (its exception is cleared and logged).
    virtual bool callStaticVoid(const HostCall& call) = 0;
};

class HostCalls {
public:
    static HostCalls& sharedInstance();

    void setBackend(std::unique_ptr<HostCallsBackend> backend);
    HostCallsBackend* backend() const { return backend_.get(); }
    // Looks the method up and calls it; does nothing when it is missing or no backend is set.
    bool callStaticVoid(const HostCall& call);

private:
    std::unique_ptr<HostCallsBackend> backend_;
};

// "name(args)" with strings quoted, for logs and recorded call lists.
std::string describeHostCall(const HostCall& call);

// The JNI backend's start-up entry, for a library's JNI_OnLoad; engine/backend/jni defines it
// (link engine_jni). `javaVM` is the JavaVM* JNI_OnLoad was given, untyped so that the engine
// and the game above it stay free of jni.h. From now on host calls go through that JavaVM.
// `hostClass` is looked up at once: only the loading thread sees the host's class loader.
// Returns the JNI version for JNI_OnLoad to answer.
int installJniHostCalls(void* javaVM, const std::string& hostClass);

}  // namespace engine
