// The headless runner's trace (--trace FILE): a line after every frame step and around every
// commit of the save, written at once, so that a test that kills the runner knows exactly which
// changes were committed before the kill.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/UserDefault.h"

namespace desktop {

// Lines, each written with one write(2) so that a kill never leaves half of one:
//   frame N                   frame step N (from 1) is done
//   commit N KEY=VALUE ...    commit N of the writes listed is about to be made
//   committed N               and it is durable
//   failed N                  it was not made
class RunnerTrace {
public:
    // Null when the file cannot be opened for writing.
    static std::unique_ptr<RunnerTrace> open(const std::string& path);
    ~RunnerTrace();
    RunnerTrace(const RunnerTrace&) = delete;
    RunnerTrace& operator=(const RunnerTrace&) = delete;

    void frameDone(long frame);
    // `inner` wrapped so that its commits are traced.
    std::unique_ptr<engine::SettingsStore> traced(std::unique_ptr<engine::SettingsStore> inner);

private:
    explicit RunnerTrace(int fd) : fd_(fd) {}
    friend class TracedStore;
    void line(const std::string& text);

    int fd_;
    long commits_ = 0;
};

}  // namespace desktop
