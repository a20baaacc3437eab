// Hands touches to targeted receivers (by priority, with swallowing) and then to standard ones.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/input/StandardTouchDelegate.h"
#include "engine/input/TargetedTouchDelegate.h"
#include "engine/input/Touch.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// A finger position from a host: pixels of the drawing surface, origin at its top left (or
// design points for dispatch()).
struct TouchPoint {
    int id = 0;
    Vec2 location;
};

// Receivers are served in ascending priority, equal priorities in registration order. A
// targeted receiver that claims a touch which it swallows gets that touch alone; standard
// receivers get the touches left over. Receivers added or removed while a touch is being
// handed out take part from the next touch event on. Receivers that are Refs are kept alive
// during the event; others must unregister before they are destroyed.
// NOTE: registering a null or an already registered receiver, or setting the priority of one
// that is not registered, logs a warning under "input" and changes nothing. Removing a receiver
// that is not registered does nothing, so teardown code may remove unconditionally.
class TouchDispatcher {
public:
    static TouchDispatcher& sharedInstance();

    TouchDispatcher() = default;
    TouchDispatcher(const TouchDispatcher&) = delete;
    TouchDispatcher& operator=(const TouchDispatcher&) = delete;

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    void removeDelegate(TargetedTouchDelegate* delegate);
    void removeDelegate(StandardTouchDelegate* delegate);
    void setPriority(TargetedTouchDelegate* delegate, int priority);
    void removeAllDelegates();
    bool isRegistered(const TargetedTouchDelegate* delegate) const;
    bool isRegistered(const StandardTouchDelegate* delegate) const;

    // Host entry points: surface pixels, converted to design points by the director.
    void touchesBegan(const std::vector<TouchPoint>& points);
    void touchesMoved(const std::vector<TouchPoint>& points);
    void touchesEnded(const std::vector<TouchPoint>& points);
    void touchesCancelled(const std::vector<TouchPoint>& points);
    // The same with points already in design space (headless runner, tests).
    void dispatch(TouchPhase phase, const std::vector<TouchPoint>& designPoints);

    // Enables or disables delivery (a host may pause input); touches in progress are kept.
    void setDispatchEvents(bool on) { dispatchEvents_ = on; }
    bool isDispatchEvents() const { return dispatchEvents_; }

private:
    struct Handler {
        TargetedTouchDelegate* targeted = nullptr;
        StandardTouchDelegate* standard = nullptr;
        int priority = 0;
        std::uint64_t order = 0;
        bool swallows = false;
        std::vector<int> claimed;  // ids of touches this targeted receiver claimed
    };
    using HandlerList = std::vector<std::shared_ptr<Handler>>;

    void insert(HandlerList& list, std::shared_ptr<Handler> handler);
    void dispatchFromSurface(TouchPhase phase, const std::vector<TouchPoint>& points);

    HandlerList targeted_;
    HandlerList standard_;
    std::map<int, RefPtr<Touch>> touches_;
    std::uint64_t nextOrder_ = 0;
    bool dispatchEvents_ = true;
};

}  // namespace engine
