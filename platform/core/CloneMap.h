#pragma once

#include "platform/core/GameObject.h"

#include <typeinfo>
#include <unordered_map>

namespace platform {

// The objects of a copied subtree, original to copy: a copied component finds there the copy of what
// it referred to inside the subtree.
class CloneMap {
public:
    void add(const GameObject& original, GameObject& copy) { objects_[&original] = &copy; }

    // The copy of the object, or null when it is not in the subtree.
    GameObject* find(const GameObject* original) const {
        auto it = objects_.find(original);
        return it == objects_.end() ? nullptr : it->second;
    }
    // The copy's component that matches the original (the same kind, in the same place among its
    // object's components of that kind); the original itself when it lies outside the subtree.
    template <class T>
    T* map(T* original) const {
        if (!original) return nullptr;
        GameObject* copy = find(&original->gameObject());
        if (!copy) return original;
        const std::type_info& kind = typeid(*original);
        int index = 0;
        for (const auto& c : original->gameObject().components()) {
            if (c.get() == original) break;
            if (typeid(*c) == kind) ++index;
        }
        for (const auto& c : copy->components())
            if (typeid(*c) == kind && index-- == 0) return dynamic_cast<T*>(c.get());
        return nullptr;
    }
    GameObject* map(GameObject* original) const {
        GameObject* copy = find(original);
        return copy ? copy : original;
    }
    template <class T>
    void remap(Ref<T>& ref) const {
        if (ref) ref = map(ref.get());
    }

private:
    std::unordered_map<const GameObject*, GameObject*> objects_;
};

} // namespace platform
