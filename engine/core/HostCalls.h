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
    // False when the class or the method cannot be found (nothing is called then).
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

}  // namespace engine
