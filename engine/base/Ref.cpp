// Reference counting and the autorelease pool.
#include "engine/base/Ref.h"

namespace engine {

// Deletes an object when its last reference is released, and lets autorelease() postpone one
// release until the shared pool drains.
Ref::~Ref() = default;

void Ref::retain()
{
    assert(referenceCount_ > 0 && "retain of a released object");
    ++referenceCount_;
}

void Ref::release()
{
    assert(referenceCount_ > 0 && "release of a released object");
    if (--referenceCount_ == 0) {
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::sharedInstance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::sharedInstance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    // Swapping first leaves objects_ free to grow: a destructor that autoreleases something does
    // not disturb the iteration below.
    draining_.swap(objects_);
    for (Ref* object : draining_) {
        object->release();
    }
    draining_.clear();
}

}  // namespace engine
