#pragma once
// The base of everything that lives in a scene, and the weak handle that outlives it.
//
// Anything that can outlive its target (registries, queues, pools, singletons, callbacks)
// holds an engine::Ref<T>: it answers null once the object has been destroyed, never dangles.
// Main thread only: the counts are not atomic.
#include <cstdint>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
// Shared between an object and every Ref to it; freed when both are gone.
struct LifeBlock {
    Object* object = nullptr;  // null once the object is destroyed
    uint32_t refs = 0;         // Refs plus one held by the living object
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // A unique id per object in this process, never reused.
    uint64_t InstanceId() const { return id_; }

    detail::LifeBlock* LifeBlockForRef() const { return life_; }

private:
    detail::LifeBlock* life_;
    uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly
    Ref(T* object) { Reset(object); }  // NOLINT: a pointer converts implicitly
    Ref(const Ref& other) : block_(other.block_), ptr_(other.ptr_) { Retain(); }
    Ref(Ref&& other) noexcept : block_(other.block_), ptr_(other.ptr_) {
        other.block_ = nullptr;
        other.ptr_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {  // NOLINT: derived to base
        Reset(other.Get());
    }
    ~Ref() { Release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Release();
            block_ = other.block_;
            ptr_ = other.ptr_;
            Retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            Release();
            block_ = other.block_;
            ptr_ = other.ptr_;
            other.block_ = nullptr;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* object) {
        Reset(object);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Release();
        return *this;
    }

    // The object, or null when it was destroyed (or never set).
    T* Get() const { return (block_ && block_->object) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    void Reset(T* object) {
        Release();
        if (object) {
            block_ = static_cast<const Object*>(object)->LifeBlockForRef();
            ptr_ = object;
            Retain();
        }
    }
    void Retain() {
        if (block_) ++block_->refs;
    }
    void Release() {
        if (block_ && --block_->refs == 0) delete block_;
        block_ = nullptr;
        ptr_ = nullptr;
    }

    detail::LifeBlock* block_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace engine
