/*
 * Fetches a scene's root objects from the running engine.
 */
#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

namespace platform {

std::vector<GameObject*> Scene::rootObjects() const { return Engine::current().rootsOf(*this); }

} // namespace platform
