#pragma once

#include "platform/core/Ref.h"

#include <functional>

namespace platform {

// The device's back key (Escape): each press goes to the topmost handler only, the one pushed last
// whose owner still lives. Screens push a handler when they open and pop it when they close. A press
// that no handler takes is left to the scene's own back handling, which asks `unclaimedPress()`.
class BackKey {
public:
    static int push(const Object& owner, std::function<void()> handler);
    static void pop(int id);
    static void clear();
    // Runs the topmost handler; false when there is none.
    static bool press();
    // The frame's back key, once per frame (the UI's event system calls it): a press goes to the
    // topmost handler, and when none takes it, it stays unclaimed until the next frame's call.
    static void processFrame(bool pressed);
    // Whether this frame's press found no handler.
    static bool unclaimedPress();
};

} // namespace platform
