// The recording host-call backend.
#include "engine/backend/null/RecordingHostCalls.h"

namespace engine {

// Logs host calls as text and lets the table, if there is one, decide the result.
RecordingHostCalls::RecordingHostCalls(std::unique_ptr<NativeTableHostCalls> table)
    : table_(std::move(table))
{
}

bool RecordingHostCalls::callStaticVoid(const HostCall& call)
{
    // Recorded before the handler runs, so calls made from inside a handler are listed after it.
    calls_.push_back(describeHostCall(call));
    return table_ ? table_->callStaticVoid(call) : true;
}

std::vector<std::string> RecordingHostCalls::takeCalls()
{
    std::vector<std::string> calls;
    calls.swap(calls_);
    return calls;
}

}  // namespace engine
