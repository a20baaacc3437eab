// The frame-step scheduler.
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace engine {

// Keeps one list for per-frame updates and timed callbacks, and walks it in order once per step.
// Removal goes through two stages: kill marks an entry dead and clears its target, then compact
// erases dead entries, but only outside a step. Callbacks can therefore schedule and unschedule
// freely while update is walking the list.
void Scheduler::scheduleUpdate(Node* target)
{
    for (const auto& entry : entries_) {
        if (!entry->dead && entry->isUpdate && entry->target == target) {
            return;
        }
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->isUpdate = true;
    entries_.push_back(std::move(entry));
}

void Scheduler::unscheduleUpdate(Node* target)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i]->dead && entries_[i]->isUpdate && entries_[i]->target == target) {
            kill(i);
        }
    }
    compact();
}

void Scheduler::schedule(Node* target, const std::string& key, std::function<void(float)> callback,
                         float interval, unsigned repeat, float delay)
{
    // Inside a step the old entry is only marked dead, so the replacement joins at the end of the
    // list and waits for the next step.
    unschedule(target, key);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = std::max(interval, 0.0f);
    entry->nextIn = std::max(delay, 0.0f);
    entry->repeatsLeft = repeat;
    entries_.push_back(std::move(entry));
}

void Scheduler::unschedule(Node* target, const std::string& key)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = *entries_[i];
        if (!e.dead && !e.isUpdate && e.target == target && e.key == key) {
            kill(i);
        }
    }
    compact();
}

void Scheduler::unscheduleAll(Node* target)
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->target == target) {
            kill(i);
        }
    }
    compact();
}

void Scheduler::unscheduleEverything()
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        kill(i);
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->dead && !e->isUpdate && e->target == target && e->key == key;
    });
}

void Scheduler::kill(std::size_t index)
{
    entries_[index]->dead = true;
    entries_[index]->target = nullptr;
}

void Scheduler::compact()
{
    // A running callback's entry must not be destroyed under it: removal waits for the step end.
    if (updating_) {
        return;
    }
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

void Scheduler::update(float dt)
{
    updating_ = true;
    // Entries appended by callbacks lie beyond this count; none are erased before the loop ends,
    // so the indices stay valid.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        // The dead test must come first, because kill leaves a null target.
        if (e.dead || !e.target->isRunning()) {
            continue;
        }
        if (e.isUpdate) {
            e.target->update(dt);
            continue;
        }
        e.elapsed += dt;
        // The epsilon lets a call through when the summed frame times fall just short of the due
        // time.
        if (e.elapsed + Director::kTimeEpsilon < e.nextIn) {
            continue;
        }
        const float elapsed = e.elapsed;
        // The overshoot carries over. With delay 0.5, interval 1 and a first step of 0.7, the
        // callback receives 0.7, 0.2 is kept, and the next call is due 0.8 seconds later. An entry
        // fires at most once per step, however long the step was.
        e.elapsed = std::max(0.0f, e.elapsed - e.nextIn);
        e.nextIn = e.interval;
        // Counted before the call, so the callback may reschedule its own key. A repeat of 2 gives
        // three calls: 2 becomes 1, 1 becomes 0, and the third marks the entry dead.
        if (e.repeatsLeft == 0) {
            e.dead = true;
        } else if (e.repeatsLeft != kRepeatForever) {
            --e.repeatsLeft;
        }
        e.callback(elapsed);
    }
    updating_ = false;
    compact();
}

}  // namespace engine
