#pragma once

#include "platform/core/Engine.h"

#include <memory>

namespace platform {

// A per-engine module (the physics world, touch input, ...) made on first use. The engine owns it
// through one of its hooks: the module runs `T::runHook()` in the phase `T::HookPhase` every frame,
// and it ends with the engine, after the engine's objects have ended.
template <class T>
class EngineService {
public:
    static T& instance() {
        if (T* existing = current()) return *existing;
        Engine& engine = Engine::current();
        auto owned = std::make_shared<T>();
        slot() = owned.get();
        engineSlot() = &engine;
        engine.addHook(T::HookPhase, [owned] { owned->runHook(); });
        return *owned;
    }

    // The running engine's module, or null when none was made yet.
    static T* current() {
        if (!Engine::exists() || engineSlot() != &Engine::current()) return nullptr;
        return slot();
    }

protected:
    EngineService() = default;
    ~EngineService() {
        if (slot() == static_cast<T*>(this)) {
            slot() = nullptr;
            engineSlot() = nullptr;
        }
    }

private:
    static T*& slot() {
        static T* s = nullptr;
        return s;
    }
    static Engine*& engineSlot() {
        static Engine* e = nullptr;
        return e;
    }
};

} // namespace platform
