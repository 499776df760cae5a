/*
 * Kicks the cannon's rotation with a tween that springs back, by 6 degrees either way at the
 * default amount.
 */
#include "battle/TankCanonShake.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweening.h"

void TankCanonShake::CanonShake_MovingForward() { punch(1); }

void TankCanonShake::CanonShake_Movingbackward() { punch(-1); }

void TankCanonShake::punch(float sign) {
    // With no cannon bound, the tank's first child is used, as in TankController::start.
    platform::Transform* canon = tankCanon ? tankCanon : transform().getChild(0);
    if (canon) platform::Tweening::punchRotation(*canon, sign * punchAmount[2], duration, vibrato, elasticity);
}
