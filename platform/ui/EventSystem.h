#pragma once

#include "platform/core/Vector2.h"

namespace platform {

class Component;
class Graphic;

// Sends the frame's pointer events to the UI: a press goes to the first press handler at or above the
// topmost touched graphic (canvases from the top down), a click when it is released over the same
// handler, a drag (beyond DragThreshold pixels) to the first drag handler above it, which cancels the
// press of an element inside it. A press elsewhere ends the keyboard focus. Escape goes to BackKey, which keeps
// a press that no handler took for the scene's own back handling.
class EventSystem {
public:
    static constexpr float DragThreshold = 10; // screen pixels

    // Runs once per frame after the input is read (see Frontend).
    static void process();
    static void reset();

    static Graphic* raycast(Vector2 screen);
    static Component* selected();
    static void setSelected(Component* component);
};

} // namespace platform
