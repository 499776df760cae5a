#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class TankController;

// On the local player's tank: the fire request. Nothing fires locally; the tank fires when the
// server echoes the shot.
class PlayerController : public platform::Component {
public:
    bool shootClicked = false;
    platform::Ref<TankController> tankController;

    // Sends the shot of the selected shell with the tank's power, angle, place and rotation.
    void shoot();

protected:
    void start() override;
};
