#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Hides its own object: for animation events and buttons.
class GameObjectDisabler : public platform::Component {
public:
    void disableGameObject() { gameObject().setActive(false); }
};
