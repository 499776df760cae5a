#include "platform/input/EngineInput.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace platform {

EngineInput::EngineInput(Engine& engine)
    : engine_(engine), hook_(engine.addHook(Engine::Phase::Input, [] { Input::beginFrame(); })) {
    Input::reset();
}

EngineInput::~EngineInput() {
    // The engine may already be gone (its hooks went with it).
    if (Engine::exists() && &Engine::current() == &engine_) engine_.removeHook(hook_);
    Input::reset();
}

} // namespace platform
