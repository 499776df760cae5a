#pragma once

#include "platform/core/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace platform {

// Paste is the platform's paste shortcut (Ctrl+V, Cmd+V, the paste key).
enum class KeyCode { None, Escape, Return, Backspace, Delete, Tab, Space, Left, Right, Up, Down, Home, End, Paste };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    int pointerId = 0; // 0 the mouse, 1 and up the fingers
    Vector2 position;  // screen pixels from the bottom left, y up
};

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int pointerId = 0;
    Vector2 position;
    Vector2 deltaPosition;
    Phase phase = Phase::Began;
};

// Pointer and key input of the frame. Events are queued as they come (from SDL, or scripted by tests)
// and become the frame's input when the frame begins (the engine's input phase, see EngineInput), so
// every event of a frame is seen in order even when a press and a release come together.
// The Escape key is the device's back key.
class Input {
public:
    // --- feeding ---
    static void pointerDown(Vector2 screen, int pointerId = 0);
    static void pointerMove(Vector2 screen, int pointerId = 0);
    static void pointerUp(Vector2 screen, int pointerId = 0);
    static void keyDown(KeyCode key);
    static void keyUp(KeyCode key);
    static void typeText(std::string_view utf8);
    // Queues what an SDL event means; `output` is the renderer's pixel size, `window` the window's size.
    static void handleEvent(const SDL_Event& event, Vector2 output, Vector2 window);
    static KeyCode fromSdl(int keycode, int modifiers = 0);

    // Makes the queued events this frame's input.
    static void beginFrame();
    // Forgets every event and held key or pointer.
    static void reset();

    // --- the frame's input ---
    static const std::vector<PointerEvent>& pointerEvents();
    // The primary pointer (the mouse or the first finger).
    static bool getMouseButtonDown(int button = 0);
    static bool getMouseButton(int button = 0);
    static bool getMouseButtonUp(int button = 0);
    static Vector2 mousePosition();
    static bool getKeyDown(KeyCode key);
    static bool getKey(KeyCode key);
    static bool getKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // Pointers held this frame, or released in it.
    static int touchCount();
    static Touch getTouch(int index);
};

} // namespace platform
