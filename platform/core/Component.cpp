/*
 * Forwards a component's enabling and routine calls to the one running engine, which fires the
 * hooks; object lookups go through the owner, so the component must be attached first.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace platform {

namespace {
// Parameters are taken by value so that they live in the coroutine frame and the action survives
// the wait.
Routine delayedCall(std::function<void()> action, float delaySeconds) {
    co_await seconds(delaySeconds);
    action();
}
} // namespace

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

const std::string& Component::objectName() const { return owner_->name; }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is stored first because refreshComponent reads it to choose between onEnable and
    // onDisable.
    Engine::current().refreshComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) { return Engine::current().startRoutine(*this, std::move(routine)); }

void Component::stopRoutine(RoutineHandle handle) { Engine::current().stopRoutine(handle); }

void Component::stopAllRoutines() { Engine::current().stopRoutinesOf(*this); }

RoutineHandle Component::invoke(std::function<void()> action, float delaySeconds) {
    return startRoutine(delayedCall(std::move(action), delaySeconds));
}

} // namespace platform
