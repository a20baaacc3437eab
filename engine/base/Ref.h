// Intrusive reference counting, the retaining smart pointer and the per-frame autorelease pool.
#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Hands one reference to the current pool, which releases it when it drains.
    Ref* autorelease();
    unsigned referenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned referenceCount_ = 1;
};

// The create convention: allocate, zero-fill (value-initialise), run the creation set-up
// `init(args...)`, hand to the pool; null when the set-up fails.
template <class T, class... Args>
T* createObject(Args&&... args)
{
    T* object = new (std::nothrow) T();
    if (object == nullptr) {
        return nullptr;
    }
    if (!object->init(std::forward<Args>(args)...)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Holds one reference for as long as it points at an object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get())
    {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return reset(other.object_); }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            releaseObject();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return reset(object); }

    RefPtr& reset(T* object = nullptr)
    {
        if (object != object_) {
            T* old = object_;
            object_ = object;
            retainObject();
            if (old != nullptr) {
                old->release();
            }
        }
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    void retainObject()
    {
        if (object_ != nullptr) {
            object_->retain();
        }
    }
    void releaseObject()
    {
        if (object_ != nullptr) {
            std::exchange(object_, nullptr)->release();
        }
    }

    T* object_ = nullptr;
};

// Objects handed over by `autorelease`; drained at the end of every frame step.
class AutoreleasePool {
public:
    static AutoreleasePool& sharedInstance();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every object added so far (objects added while draining wait for the next drain).
    void drain();
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

}  // namespace engine
