#pragma once

#include "platform/core/Vector2.h"

namespace platform {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;      // screen pixels, y up
    Vector2 pressPosition; // where the press began
    Vector2 delta;         // movement since the last event, screen pixels
};

// What a component does with touches; the event system sends a press to the first handler that takes
// presses on the touched element or above it, and a drag to the first that takes drags.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool acceptsPress() const { return false; }
    virtual bool acceptsDrag() const { return false; }
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    // Released over the element it was pressed on, without a drag in between.
    virtual void onPointerClick(const PointerEventData&) {}
    // A drag of an element above took the press over.
    virtual void onPressCancelled() {}
    virtual void onBeginDrag(const PointerEventData&) {}
    virtual void onDrag(const PointerEventData&) {}
    virtual void onEndDrag(const PointerEventData&) {}
    // Keyboard focus (input fields).
    virtual void onSelect() {}
    virtual void onDeselect() {}
};

} // namespace platform
