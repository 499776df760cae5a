#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace platform {

class Engine;

// Shared liveness flag of an engine object; handles keep it, not the object.
struct ObjectLife {
    bool alive = true;
};

// Base of everything that lives in a scene (game objects and components). Only components copy
// themselves, for copies of their object (instantiate).
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    // False once the object has been destroyed (at the end of the frame of its destruction).
    bool isAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& lifeToken() const { return life_; }

protected:
    // A copy is a new object, with a life of its own.
    Object(const Object&) : life_(std::make_shared<ObjectLife>()) {}

private:
    friend class Engine;
    void markDead() { life_->alive = false; }
    std::shared_ptr<ObjectLife> life_;
};

// A weak handle to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = static_cast<const Object*>(p)->lifeToken();
    }
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

} // namespace platform
