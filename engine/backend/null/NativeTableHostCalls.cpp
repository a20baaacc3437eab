// The table of native host functions.
#include "engine/backend/null/NativeTableHostCalls.h"

namespace engine {

// Stores handlers under method name and signature joined together, so overloads get separate
// entries: "f" with "(I)V" becomes "f(I)V".
void NativeTableHostCalls::set(const std::string& method, const std::string& signature,
                               Handler handler)
{
    handlers_[method + signature] = std::move(handler);
}

bool NativeTableHostCalls::contains(const std::string& method, const std::string& signature) const
{
    return handlers_.count(method + signature) > 0;
}

bool NativeTableHostCalls::callStaticVoid(const HostCall& call)
{
    const auto it = handlers_.find(call.method + call.signature);
    // An empty std::function counts as no entry, because calling it would throw
    // std::bad_function_call.
    if (it == handlers_.end() || !it->second) {
        return false;
    }
    it->second(call.args);
    return true;
}

}  // namespace engine
