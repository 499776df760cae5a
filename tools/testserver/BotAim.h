#pragma once

#include <optional>

// The bot's ballistics: a shell leaves at a speed proportional to the shot's power and flies under gravity
// alone, as the client's physics flies it.
struct BotAim {
    // Launch speed (units a second) per unit of power: one physics step (0.02 s) of the power as a force on
    // a shell of mass 10.
    static constexpr float SpeedPerPower = 0.002f;
    static constexpr float Gravity = 9.81f;

    float x = 0, y = 0;

    // The power that carries a shell fired at `angleDegrees` (world degrees, 0 to the right, counter-clockwise)
    // from this point to (tx, ty); nothing when no power can reach it at that angle.
    std::optional<float> powerTo(float tx, float ty, float angleDegrees) const;
};
