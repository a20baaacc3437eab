// Layers and their touch registration.
#include "engine/scene/Layer.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

// Ties touch registration to the layer's time in the running scene. The member registered_ records
// whether the dispatcher holds this layer, and refreshRegistration compares it with what is
// wanted, so a repeated call changes nothing. The dispatcher is told mode, priority and swallowing
// when the layer registers, so changing one on a registered layer means registering anew, except
// for the priority of a targeted layer.
Layer* Layer::create()
{
    return createObject<Layer>();
}

bool Layer::init()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::sharedInstance().getWinSize());
    return Node::init();
}

Layer::~Layer()
{
    // The dispatcher keeps a bare pointer to the layer, which must not outlast it.
    unregisterWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled)
{
    touchEnabled_ = enabled;
    refreshRegistration();
}

void Layer::setTouchMode(TouchMode mode)
{
    touchMode_ = mode;
    if (registered_) {
        unregisterWithTouchDispatcher();
        refreshRegistration();
    }
}

void Layer::setTouchPriority(int priority)
{
    touchPriority_ = priority;
    if (registered_ && touchMode_ == TouchMode::OneByOne) {
        TouchDispatcher::sharedInstance().setPriority(this, priority);
    } else if (registered_) {
        unregisterWithTouchDispatcher();
        refreshRegistration();
    }
}

void Layer::setSwallowsTouches(bool swallows)
{
    swallowsTouches_ = swallows;
    if (registered_) {
        unregisterWithTouchDispatcher();
        refreshRegistration();
    }
}

void Layer::onEnter()
{
    // Comes first because it sets the running state that refreshRegistration reads. Child layers
    // entering here register earlier than this one and so are served first at equal priority.
    Node::onEnter();
    refreshRegistration();
}

void Layer::onExit()
{
    unregisterWithTouchDispatcher();
    Node::onExit();
}

bool Layer::touchBegan(Touch*)
{
    return false;
}

void Layer::refreshRegistration()
{
    const bool wanted = touchEnabled_ && isRunning();
    if (wanted && !registered_) {
        registerWithTouchDispatcher();
    } else if (!wanted && registered_) {
        unregisterWithTouchDispatcher();
    }
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& dispatcher = TouchDispatcher::sharedInstance();
    if (touchMode_ == TouchMode::OneByOne) {
        dispatcher.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        dispatcher.addStandardDelegate(this, touchPriority_);
    }
    registered_ = true;
}

void Layer::unregisterWithTouchDispatcher()
{
    if (!registered_) {
        return;
    }
    TouchDispatcher& dispatcher = TouchDispatcher::sharedInstance();
    // Both lists are searched, since setTouchMode has already changed touchMode_ by now. The casts
    // choose the overload.
    dispatcher.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
    registered_ = false;
}

}  // namespace engine
