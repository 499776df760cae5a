/*
 * Imitates a 3D turn by squeezing the x scale: start stores the original width, and update
 * multiplies it by the angle's cosine, mirroring the object past 90 degrees.
 */
#include "screens/Rotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <cmath>
#include <numbers>

void Rotate::start() { baseScaleX_ = transform().localScale().x; }

void Rotate::update() {
    // Wrapping at 360 keeps the angle small, so float precision holds.
    yAngle_ = std::fmod(yAngle_ + degreesPerSecond * platform::Time::deltaTime(), 360.0f);
    const float radians = yAngle_ * std::numbers::pi_v<float> / 180;
    transform().setLocalScale({baseScaleX_ * std::cos(radians), transform().localScale().y});
}
