/*
 * Reads every value from the engine that is current at the moment of the call and caches nothing,
 * so results follow a change of engine.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace platform {

double Time::time() { return Engine::current().time(); }
float Time::deltaTime() { return Engine::current().deltaTime(); }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::current().options().fixedTime); }
int64_t Time::frameCount() { return Engine::current().frameCount(); }
DateTime Time::utcNow() { return Engine::current().clock().utcNow(); }
DateTime Time::localNow() { return Engine::current().clock().localNow(); }
Clock& Time::clock() { return Engine::current().clock(); }

} // namespace platform
