/*
 * Copies the followed object's position every frame; without one the circle stays where it is.
 */
#include "battle/MaxPowerHelperCircle.h"

#include "platform/core/GameObject.h"

void MaxPowerHelperCircle::update() {
    if (followed) transform().setPosition(followed->transform().position() + offset);
}
