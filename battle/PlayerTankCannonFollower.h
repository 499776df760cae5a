#pragma once

#include "platform/core/Component.h"

// Keeps its object at the player's cannon, once the battle and the tank exist.
class PlayerTankCannonFollower : public platform::Component {
protected:
    void update() override;
};
