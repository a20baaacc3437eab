// Work handed to the main thread from other threads; run by the director in each frame step.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainQueue {
public:
    static MainQueue& sharedInstance();

    // Thread-safe; the task runs on the main thread in the next frame step.
    void post(std::function<void()> task);
    // Runs every task posted before this call, in posting order (main thread only).
    void runPending();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};

}  // namespace engine
