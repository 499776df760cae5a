#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// Long-lived manager: the first copy registers itself as `instance` and survives scene loads; a later
// copy destroys its object. Returns whether `self` is the registered one.
template <class T>
bool registerLongLived(T* self, Ref<T>& instance) {
    if (instance && instance.get() != self) {
        self->gameObject().setActive(false); // never starts or updates before it is gone
        destroy(&self->gameObject());
        return false;
    }
    instance = self;
    dontDestroyOnLoad(self->gameObject());
    return true;
}

// Long-lived manager whose later copies stay unregistered and end with their scene.
template <class T>
bool registerLongLivedOrStay(T* self, Ref<T>& instance) {
    if (instance && instance.get() != self) return false;
    instance = self;
    dontDestroyOnLoad(self->gameObject());
    return true;
}

// Per-scene manager: each new copy takes over `instance` when its scene starts.
template <class T>
void registerSceneInstance(T* self, Ref<T>& instance) {
    instance = self;
}

} // namespace platform
