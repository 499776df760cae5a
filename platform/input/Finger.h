#pragma once

#include "platform/core/Vector2.h"

namespace platform {

// One finger (or the mouse, index -1) on the screen, in screen pixels from the bottom left, y up.
struct Finger {
    int index = 0;
    Vector2 screenPosition;
    Vector2 lastScreenPosition; // where it was at the previous frame (its down point on its first frame)
    Vector2 startScreenPosition;
    bool startedOverGui = false;
    bool down = false; // touched this frame
    bool up = false;   // lifted this frame
    float age = 0;     // seconds since it touched

    Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

} // namespace platform
