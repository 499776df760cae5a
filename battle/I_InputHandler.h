#pragma once

// The aim display that follows the player's aim every frame: angle in world degrees, power as the
// tank's shooting power (0 to 8000).
class I_InputHandler {
public:
    virtual ~I_InputHandler() = default;
    virtual void UpdateInputs(float angle, float power) = 0;
};
