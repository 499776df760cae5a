#pragma once

#include "platform/core/Component.h"

// The hint that the player's motor cannot climb the slope ahead: when it was last hidden and shown,
// in the engine's seconds since start.
class LowMotorPanel : public platform::Component {
public:
    double timeDisabled = -1e9;
    double timeEnabled = -1e9;

protected:
    void onEnable() override;
    void onDisable() override;
};
