/*
 * Ties the UI, tweens and audio to an engine's phases through two hooks, and clears their
 * process-wide state so that nothing carries over to the next instance.
 */
#include "platform/ui/Frontend.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/EventSystem.h"

namespace platform {

Frontend::Frontend(Engine& engine)
    : engine_(engine), input_(engine),
      uiHook_(engine.addHook(Engine::Phase::Input, [] { EventSystem::process(); })),
      tweenHook_(engine.addHook(Engine::Phase::AfterLateUpdate, [&engine] {
          Tweens::update(engine.deltaTime());
          Audio::update(engine.deltaTime());
      })) {
    EventSystem::reset();
}

// Hooks are removed only from the engine they were added to; the shared state is cleared either
// way.
Frontend::~Frontend() {
    // The engine may already be gone (its hooks went with it).
    if (Engine::exists() && &Engine::current() == &engine_) {
        engine_.removeHook(uiHook_);
        engine_.removeHook(tweenHook_);
    }
    EventSystem::reset();
    Tweens::killAll();
    BackKey::clear();
}

} // namespace platform
