#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"

// Keeps its object at the player's tank, shifted by `offset`, once the battle and the tank exist.
class PlayerFollower : public platform::Component {
public:
    platform::Vector2 offset;

protected:
    void update() override;
};
