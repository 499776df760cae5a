#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/input/Finger.h"

#include <functional>
#include <vector>

namespace platform {

// The touch-gesture layer over the frame's pointer input (Input: SDL touches and the left mouse
// button, or pointers scripted by tests): in the engine's input phase, after the input is read, it
// notifies finger down (once, on the frame it touches), finger update (every frame for each finger on
// the screen, with its movement since the previous frame) and finger up (on the frame it lifts).
// Whether a finger began over the UI is asked of the over-UI test (by default the UI's raycast) when
// it touches. Made on first use; make it after the engine's input hook (Frontend, EngineInput).
class TouchGestures : public EngineService<TouchGestures> {
public:
    static constexpr Engine::Phase HookPhase = Engine::Phase::Input;
    static constexpr int MouseIndex = 0; // the fingers count from 1, as Input's pointers do
    using Handler = std::function<void(const Finger&)>;

    // --- notifications (ids for removal) ---
    static int onFingerDown(Handler h) { return instance().add(instance().down_, std::move(h)); }
    static int onFingerUpdate(Handler h) { return instance().add(instance().update_, std::move(h)); }
    static int onFingerUp(Handler h) { return instance().add(instance().up_, std::move(h)); }
    static void remove(int id);

    // Replaces the test of whether a screen point lies over the UI.
    static void setOverGuiTest(std::function<bool(Vector2)> test) { instance().overGui_ = std::move(test); }

    static const std::vector<Finger>& fingers() { return instance().fingers_; }

    TouchGestures();
    void runHook();

private:
    struct Slot {
        int id;
        Handler handler;
    };
    int add(std::vector<Slot>& list, Handler h);
    void notify(const std::vector<Slot>& list, const Finger& f);

    std::vector<Finger> fingers_;
    std::vector<Slot> down_, update_, up_;
    std::function<bool(Vector2)> overGui_;
    int nextId_ = 0;
};

} // namespace platform
