// Per-frame node updates and timed node callbacks, run at the start of every frame step.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

// Entries run in the order they were scheduled. A node's entries are skipped while the node is
// outside the running scene, and dropped when it is cleaned up or destroyed. Entries added
// during a step first run in the next step.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = ~0u;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // Calls `callback(elapsed)` first after `delay` seconds, then every `interval` seconds, for
    // `repeat` more times after the first (kRepeatForever: until unscheduled). An entry with the
    // same target and key is replaced.
    void schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                  float interval, unsigned repeat, float delay);
    void unschedule(Node* target, const std::string& key);
    // The target's update and every callback.
    void unscheduleAll(Node* target);
    void unscheduleEverything();
    bool isScheduled(const Node* target, const std::string& key) const;

    void update(float dt);

private:
    struct Entry {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> callback;  // empty for the per-frame update
        float interval = 0.0f;
        float nextIn = 0.0f;  // seconds from the last call (or the start) to the next call
        float elapsed = 0.0f;
        unsigned repeatsLeft = kRepeatForever;
        bool isUpdate = false;
        bool dead = false;
    };

    void kill(std::size_t index);
    void compact();

    // Pointers, so an entry stays put while its callback schedules more.
    std::vector<std::unique_ptr<Entry>> entries_;
    bool updating_ = false;
};

}  // namespace engine
