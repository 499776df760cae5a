#pragma once

#include "platform/core/GameObject.h"

// The tags that mark a tank's objects.
class TankTags {
public:
    static bool isTank(const platform::GameObject* object) {
        return object && (object->compareTag("Player") || object->compareTag("Enemy") || object->compareTag("Teammate"));
    }
};
