#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

// A short punch of the cannon's rotation, forwards or backwards; the tank template binds the two
// operations to its driving.
class TankCanonShake : public platform::Component {
public:
    // The z part of the punch is the one a 2D cannon turns by.
    float punchAmount[3] = {0, 0, 6};
    float duration = 0.3f;
    float elasticity = 1;
    int vibrato = 10;
    platform::Transform* tankCanon = nullptr;

    void CanonShake_MovingForward();
    void CanonShake_Movingbackward();

private:
    void punch(float sign);
};
