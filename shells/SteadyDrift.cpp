/*
 * Scales the velocity by the frame time, which keeps the drift independent of the frame rate.
 */
#include "shells/SteadyDrift.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void SteadyDrift::update() { transform().translate(velocity * platform::Time::deltaTime()); }
