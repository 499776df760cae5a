#pragma once

#include "platform/core/Ref.h"

#include <functional>

namespace platform {

// The device's back key (Escape): each press goes to the topmost handler only, the one pushed last
// whose owner still lives. Screens push a handler when they open and pop it when they close.
class BackKey {
public:
    static int push(const Object& owner, std::function<void()> handler);
    static void pop(int id);
    static void clear();
    // Runs the topmost handler; false when there is none.
    static bool press();
};

} // namespace platform
