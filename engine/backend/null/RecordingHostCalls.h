// Host calls recorded as text ("recordClearTime(999)"), optionally passed on to a native table.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/null/NativeTableHostCalls.h"

namespace engine {

class RecordingHostCalls : public HostCallsBackend {
public:
    // Without a table every call counts as answered; with one, its answer is returned.
    explicit RecordingHostCalls(std::unique_ptr<NativeTableHostCalls> table = nullptr);

    // Records the call (describeHostCall) whether or not the table answers it.
    bool callStaticVoid(const HostCall& call) override;

    NativeTableHostCalls* table() const { return table_.get(); }
    // Hands over the calls recorded since the last call.
    std::vector<std::string> takeCalls();

private:
    std::unique_ptr<NativeTableHostCalls> table_;
    std::vector<std::string> calls_;
};

}  // namespace engine
