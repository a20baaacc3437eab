// Named broadcasts between game objects: observers register a callback for a name.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// The target only identifies the observer (it is not retained); an observer must be removed
// before its target is destroyed. Observers removed while a notification is being posted are
// not called any more; observers added during a post first hear the next one.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& sharedInstance();

    // `object` filters senders: non-null hears only posts with that object. The same target
    // and name twice is ignored.
    void addObserver(Ref* target, Callback callback, const std::string& name,
                     Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);
    std::size_t observerCount() const { return observers_.size(); }

private:
    struct Observer {
        Ref* target = nullptr;
        Callback callback;
        std::string name;
        Ref* object = nullptr;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
