#pragma once

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"
#include "platform/input/Finger.h"

#include <functional>
#include <vector>

union SDL_Event;

namespace platform {

// The touch-gesture layer: fingers from SDL touch events and the left mouse button (or scripted by
// tests), turned into per-frame notifications in the engine's input phase: finger down (once, on the
// frame it touches), finger update (every frame for each finger on the screen, with its movement since
// the previous frame) and finger up (on the frame it lifts). Whether a finger began over the UI is
// asked of the over-UI test when it touches.
class TouchGestures : public EngineService<TouchGestures> {
public:
    static constexpr Engine::Phase HookPhase = Engine::Phase::Input;
    static constexpr int MouseIndex = -1;
    using Handler = std::function<void(const Finger&)>;

    // --- notifications (ids for removal) ---
    static int onFingerDown(Handler h) { return instance().add(instance().down_, std::move(h)); }
    static int onFingerUpdate(Handler h) { return instance().add(instance().update_, std::move(h)); }
    static int onFingerUp(Handler h) { return instance().add(instance().up_, std::move(h)); }
    static void remove(int id);

    // --- feeding (queued, applied at the next input phase, in order) ---
    static void fingerDown(int index, Vector2 screen) { instance().queue(Kind::Down, index, screen); }
    static void fingerMove(int index, Vector2 screen) { instance().queue(Kind::Move, index, screen); }
    static void fingerUp(int index, Vector2 screen) { instance().queue(Kind::Up, index, screen); }
    // Queues what an SDL touch or mouse event means; `output` is the drawing size in pixels, `window`
    // the window's size (mouse events come in window units).
    static void handleEvent(const SDL_Event& event, Vector2 output, Vector2 window);
    // Decides whether a screen point lies over the UI (the toolkit installs it).
    static void setOverGuiTest(std::function<bool(Vector2)> test) { instance().overGui_ = std::move(test); }

    static const std::vector<Finger>& fingers() { return instance().fingers_; }

    TouchGestures() = default;
    void runHook();

private:
    enum class Kind { Down, Move, Up };
    struct Queued {
        Kind kind;
        int index;
        Vector2 screen;
    };
    struct Slot {
        int id;
        Handler handler;
    };
    int add(std::vector<Slot>& list, Handler h);
    void queue(Kind kind, int index, Vector2 screen) { queued_.push_back({kind, index, screen}); }
    void notify(const std::vector<Slot>& list, const Finger& f);

    std::vector<Queued> queued_;
    std::vector<Finger> fingers_;
    std::vector<Slot> down_, update_, up_;
    std::function<bool(Vector2)> overGui_;
    int nextId_ = 0;
};

} // namespace platform
