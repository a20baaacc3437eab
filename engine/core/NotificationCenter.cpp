// Notification delivery.
#include "engine/core/NotificationCenter.h"

#include <algorithm>

namespace engine {

// Keeps a flat list of observers and calls the matching ones synchronously, in the order they were
// added. Posting works on a copied list of shared pointers, so callbacks may add or remove
// observers while it runs. The removed flag links the two sides: removal sets it, and a post in
// progress checks it before each call.
NotificationCenter& NotificationCenter::sharedInstance()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(Ref* target, Callback callback, const std::string& name,
                                     Ref* object)
{
    // The object filter is not compared, so adding a known target and name with another object
    // changes nothing.
    const bool known = std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
        return o->target == target && o->name == name;
    });
    if (known || !callback) {
        return;
    }
    auto observer = std::make_shared<Observer>();
    observer->target = target;
    observer->callback = std::move(callback);
    observer->name = name;
    observer->object = object;
    observers_.push_back(std::move(observer));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name)
{
    std::erase_if(observers_, [&](const auto& o) {
        const bool match = o->target == target && o->name == name;
        // A post in progress may still hold this observer after the erase; the flag is what stops
        // its call.
        o->removed = o->removed || match;
        return match;
    });
}

int NotificationCenter::removeAllObservers(Ref* target)
{
    return static_cast<int>(std::erase_if(observers_, [&](const auto& o) {
        const bool match = o->target == target;
        o->removed = o->removed || match;
        return match;
    }));
}

void NotificationCenter::postNotification(const std::string& name, Ref* object)
{
    std::vector<std::shared_ptr<Observer>> listeners;
    for (const auto& o : observers_) {
        if (o->name == name && (o->object == nullptr || o->object == object)) {
            listeners.push_back(o);
        }
    }
    for (const auto& o : listeners) {
        if (!o->removed) {
            o->callback(object);
        }
    }
}

}  // namespace engine
