// The host-call front and the text form of a call.
#include "engine/core/HostCalls.h"

namespace engine {

// Forwards each host call to the one installed backend, answering false when there is none, and
// separately renders a call as one line of text.
HostCalls& HostCalls::sharedInstance()
{
    static HostCalls instance;
    return instance;
}

void HostCalls::setBackend(std::unique_ptr<HostCallsBackend> backend)
{
    backend_ = std::move(backend);
}

bool HostCalls::callStaticVoid(const HostCall& call)
{
    return backend_ && backend_->callStaticVoid(call);
}

std::string describeHostCall(const HostCall& call)
{
    std::string text = call.method + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) {
            text += ", ";
        }
        // The variant holds an integer or a string, so the else branch needs no check: show with 3
        // and "a" becomes show(3, "a").
        if (const auto* number = std::get_if<std::int32_t>(&call.args[i])) {
            text += std::to_string(*number);
        } else {
            text += "\"" + std::get<std::string>(call.args[i]) + "\"";
        }
    }
    return text + ")";
}

}  // namespace engine
