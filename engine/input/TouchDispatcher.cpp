// Touch routing.
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/core/Director.h"

namespace engine {

namespace {

// Cross-casts at run time, because the receiver interfaces do not derive from Ref themselves. A
// receiver that is no Ref yields an empty RefPtr, which holds nothing.
template <class Delegate>
RefPtr<Ref> keepAlive(Delegate* delegate)
{
    return RefPtr<Ref>(dynamic_cast<Ref*>(delegate));
}

bool claims(const std::vector<int>& claimed, int id)
{
    return std::find(claimed.begin(), claimed.end(), id) != claimed.end();
}

}  // namespace

TouchDispatcher& TouchDispatcher::sharedInstance()
{
    return Director::sharedInstance().getTouchDispatcher();
}

// Keeps the list sorted by priority, then by order, so dispatch can walk it front to back without
// sorting. With entries (priority, order) of (0,0), (0,3) and (5,1), a handler (0,2) lands between
// the first two. Both lists must be filled through here only.
void TouchDispatcher::insert(HandlerList& list, std::shared_ptr<Handler> handler)
{
    const auto at =
        std::upper_bound(list.begin(), list.end(), handler, [](const auto& a, const auto& b) {
            return a->priority < b->priority || (a->priority == b->priority && a->order < b->order);
        });
    list.insert(at, std::move(handler));
}

// The duplicate check looks at the targeted list alone, so an object with both interfaces may be
// registered once in each list.
void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches)
{
    TOLVAN_FAIL_IF(delegate == nullptr, "input", "addTargetedDelegate: the receiver is null");
    TOLVAN_FAIL_IF(isRegistered(delegate), "input",
                   "addTargetedDelegate: the receiver is already registered");
    auto handler = std::make_shared<Handler>();
    handler->targeted = delegate;
    handler->priority = priority;
    handler->swallows = swallowsTouches;
    // One counter serves both lists; only the relative order within a list matters.
    handler->order = nextOrder_++;
    insert(targeted_, std::move(handler));
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority)
{
    TOLVAN_FAIL_IF(delegate == nullptr, "input", "addStandardDelegate: the receiver is null");
    TOLVAN_FAIL_IF(isRegistered(delegate), "input",
                   "addStandardDelegate: the receiver is already registered");
    auto handler = std::make_shared<Handler>();
    handler->standard = delegate;
    handler->priority = priority;
    handler->order = nextOrder_++;
    insert(standard_, std::move(handler));
}

// The handler's claimed ids go with it, so a receiver that is registered again starts without
// claims, even on fingers still down.
void TouchDispatcher::removeDelegate(TargetedTouchDelegate* delegate)
{
    std::erase_if(targeted_, [&](const auto& h) { return h->targeted == delegate; });
}

void TouchDispatcher::removeDelegate(StandardTouchDelegate* delegate)
{
    std::erase_if(standard_, [&](const auto& h) { return h->standard == delegate; });
}

// Moves the same Handler object instead of making a new one, so the touches it has claimed stay
// claimed across the change.
void TouchDispatcher::setPriority(TargetedTouchDelegate* delegate, int priority)
{
    const auto found = std::find_if(targeted_.begin(), targeted_.end(),
                                    [&](const auto& h) { return h->targeted == delegate; });
    TOLVAN_FAIL_IF(found == targeted_.end(), "input",
                   "setPriority: the receiver is not registered as a targeted receiver");
    // Copied before the erase, which destroys the list's own pointer and invalidates the iterator.
    std::shared_ptr<Handler> handler = *found;
    if (handler->priority == priority) {
        return;
    }
    targeted_.erase(found);
    handler->priority = priority;
    // Keeps its registration order among its new equals.
    insert(targeted_, std::move(handler));
}

// Forgets the fingers too: their later moves and ends are ignored until a new Began arrives for
// the id. An event being handed out still finishes on its own copies.
void TouchDispatcher::removeAllDelegates()
{
    targeted_.clear();
    standard_.clear();
    touches_.clear();
}

bool TouchDispatcher::isRegistered(const TargetedTouchDelegate* delegate) const
{
    return std::any_of(targeted_.begin(), targeted_.end(),
                       [&](const auto& h) { return h->targeted == delegate; });
}

bool TouchDispatcher::isRegistered(const StandardTouchDelegate* delegate) const
{
    return std::any_of(standard_.begin(), standard_.end(),
                       [&](const auto& h) { return h->standard == delegate; });
}

void TouchDispatcher::touchesBegan(const std::vector<TouchPoint>& points)
{
    dispatchFromSurface(TouchPhase::Began, points);
}

void TouchDispatcher::touchesMoved(const std::vector<TouchPoint>& points)
{
    dispatchFromSurface(TouchPhase::Moved, points);
}

void TouchDispatcher::touchesEnded(const std::vector<TouchPoint>& points)
{
    dispatchFromSurface(TouchPhase::Ended, points);
}

void TouchDispatcher::touchesCancelled(const std::vector<TouchPoint>& points)
{
    dispatchFromSurface(TouchPhase::Cancelled, points);
}

void TouchDispatcher::dispatchFromSurface(TouchPhase phase, const std::vector<TouchPoint>& points)
{
    std::vector<TouchPoint> design;
    design.reserve(points.size());
    const Director& director = Director::sharedInstance();
    for (const TouchPoint& p : points) {
        design.push_back({p.id, director.convertToDesign(p.location)});
    }
    dispatch(phase, design);
}

// Works in three steps: match the points to Touch objects, offer each touch to the targeted
// receivers in turn, then give what is left to every standard receiver as one set.
void TouchDispatcher::dispatch(TouchPhase phase, const std::vector<TouchPoint>& designPoints)
{
    if (!dispatchEvents_) {
        return;
    }
    // The touches of this event; a move or end of an unknown finger is ignored.
    std::vector<RefPtr<Touch>> touches;
    for (const TouchPoint& p : designPoints) {
        if (phase == TouchPhase::Began) {
            RefPtr<Touch> touch(Touch::create(p.id, p.location));
            // A Began for an id that is still stored replaces the old Touch.
            touches_[p.id] = touch;
            touches.push_back(touch);
            continue;
        }
        const auto found = touches_.find(p.id);
        if (found == touches_.end()) {
            continue;
        }
        // Ends and cancels update the location as well, so receivers see the final position.
        found->second->moveTo(p.location);
        touches.push_back(found->second);
    }
    if (touches.empty()) {
        return;
    }

    // Snapshots: changes made by receivers apply from the next event on.
    const HandlerList targeted = targeted_;
    const HandlerList standard = standard_;
    std::vector<RefPtr<Ref>> alive;
    // The snapshots share the Handler objects with the member lists, so claims recorded below are
    // still there for the next event. A Handler has only a raw pointer to its receiver, so the
    // receivers need these extra references in case a callback releases one.
    for (const auto& h : targeted) {
        alive.push_back(keepAlive(h->targeted));
    }
    for (const auto& h : standard) {
        alive.push_back(keepAlive(h->standard));
    }

    TouchSet left;
    for (const RefPtr<Touch>& touchRef : touches) {
        Touch* touch = touchRef.get();
        const int id = touch->getId();
        bool swallowed = false;
        for (const auto& h : targeted) {
            if (phase == TouchPhase::Began) {
                // A refusal passes the touch on to the next receiver; this one gets none of its
                // later moves or its end.
                if (!h->targeted->touchBegan(touch)) {
                    continue;
                }
                // Recorded even when the handler does not swallow, so several receivers can claim
                // one finger. If A (priority 0, not swallowing) and B (priority 1, swallowing)
                // both claim finger 7, both get its moves, while a receiver at priority 2 is never
                // offered it and the standard ones do not see it.
                h->claimed.push_back(id);
            } else {
                if (!claims(h->claimed, id)) {
                    continue;
                }
                if (phase == TouchPhase::Moved) {
                    h->targeted->touchMoved(touch);
                } else {
                    // Released before the callback runs. A claim left behind would send the moves
                    // of a later finger with the same id to this receiver, even if it refused that
                    // finger.
                    std::erase(h->claimed, id);
                    if (phase == TouchPhase::Ended) {
                        h->targeted->touchEnded(touch);
                    } else {
                        h->targeted->touchCancelled(touch);
                    }
                }
            }
            // Checked in every phase, not just Began, so that the moves and the end of a swallowed
            // touch are held back from later receivers as well.
            if (h->swallows) {
                swallowed = true;
                break;
            }
        }
        if (!swallowed) {
            left.push_back(touch);
        }
    }

    // The set also holds touches claimed by receivers that do not swallow. When every touch was
    // swallowed, the standard receivers are not called at all.
    if (!left.empty()) {
        for (const auto& h : standard) {
            switch (phase) {
                case TouchPhase::Began:
                    h->standard->touchesBegan(left);
                    break;
                case TouchPhase::Moved:
                    h->standard->touchesMoved(left);
                    break;
                case TouchPhase::Ended:
                    h->standard->touchesEnded(left);
                    break;
                case TouchPhase::Cancelled:
                    h->standard->touchesCancelled(left);
                    break;
            }
        }
    }

    // Done last, once all receivers have been served. The local references keep the Touch objects
    // valid until this function returns.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        for (const RefPtr<Touch>& touch : touches) {
            touches_.erase(touch->getId());
        }
    }
}

}  // namespace engine
