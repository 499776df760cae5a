#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class CloneMap;
class GameObject;
class Transform;

// Behaviour attached to a game object. The engine calls the hooks in this order: awake (when the object
// is first active), onEnable, start (one frame after creation, before the first update), then every
// frame fixedUpdate/update/lateUpdate while enabled, onDisable, and onDestroy at the end of the frame
// of its destruction.
class Component : public Object {
public:
    Component() = default;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& objectName() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return enableState_; }

    template <class T>
    T* getComponent() const;

    // Runs a routine on this component: it ends with the component, when its object is deactivated,
    // or when its scene ends. The routine's first step has already run when this returns; on an object
    // that is not active the routine is then refused (with a warning) and goes no further.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    // Calls `action` once after `delaySeconds`, unless the component ends first.
    RoutineHandle invoke(std::function<void()> action, float delaySeconds);

    // A copy of this component for a copy of its object (instantiate), not yet attached; null for a
    // component that is not copied. Listeners that code added to its events are not copied.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Once the whole subtree is copied: references into the original subtree turn to the copies.
    virtual void remapReferences(const CloneMap& /*map*/) {}

protected:
    friend class Engine;
    friend class GameObject;
    // Copies the enabled flag only: the copy wakes and starts as a new component.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableState_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool dying_ = false;
    size_t registryIndex_ = 0;
    int routineCount_ = 0;
};

} // namespace platform

#include "platform/core/GameObject.h"
