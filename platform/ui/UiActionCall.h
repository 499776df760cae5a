#pragma once

#include "platform/ui/UiValue.h"

#include <functional>

namespace platform {

class GameObject;

// What a named UI operation is called with.
struct UiActionCall {
    GameObject* sender = nullptr; // the control's object; null when code invokes the operation
    UiValue value;                // the control's new value (a toggle's state, a slider's value), if any
    UiValue arg;                  // the argument the layout gives this binding, if any
};

using UiActionHandler = std::function<void(const UiActionCall&)>;

} // namespace platform
