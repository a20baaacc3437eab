// Host calls answered by native functions: the desktop host and tests fill the table.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/HostCalls.h"

namespace engine {

class NativeTableHostCalls : public HostCallsBackend {
public:
    using Handler = std::function<void(const std::vector<HostArg>&)>;

    // Answers calls of `method` with that JNI `signature` ("recordClearTime", "(I)V"),
    // whatever their class path; replaces an earlier entry.
    void set(const std::string& method, const std::string& signature, Handler handler);
    bool contains(const std::string& method, const std::string& signature) const;

    // False, calling nothing, when the table has no entry for the method and signature.
    bool callStaticVoid(const HostCall& call) override;

private:
    std::map<std::string, Handler> handlers_;  // by method + signature
};

}  // namespace engine
