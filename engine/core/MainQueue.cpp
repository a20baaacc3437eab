// The queue of completions that other threads hand to the main thread.
#include "engine/core/MainQueue.h"

namespace engine {

MainQueue& MainQueue::sharedInstance()
{
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> task)
{
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

void MainQueue::runPending()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) {
        task();
    }
}

bool MainQueue::empty() const
{
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

}  // namespace engine
