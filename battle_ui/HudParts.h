#pragma once

#include "platform/core/GameObject.h"

#include <string_view>

// Finds the parts of the HUD's layouts by their paths below a root; null when missing.
class HudParts {
public:
    static platform::GameObject* node(platform::GameObject& root, std::string_view path) {
        platform::Transform* t = root.transform().find(path);
        return t ? &t->gameObject() : nullptr;
    }
    template <class T>
    static T* find(platform::GameObject& root, std::string_view path) {
        platform::GameObject* o = node(root, path);
        return o ? o->getComponent<T>() : nullptr;
    }
};
