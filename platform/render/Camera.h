#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/Color.h"

#include <optional>

namespace platform {

// An orthographic 2D camera looking at its object's position. `orthographicSize` is half the visible
// height in world units. Screen points are pixels from the bottom left, y up. The screen size is the
// current renderer's output, or the size set on the camera (tests set one), or 1280x720.
class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{24.0f / 255, 28.0f / 255, 36.0f / 255, 1};
    int depth = 0;

    // The camera of the object tagged "MainCamera", else the first active camera; null when none.
    static Camera* main();

    void setScreenSize(Vector2 pixels) { screenSize_ = pixels; }
    void clearScreenSize() { screenSize_.reset(); }
    Vector2 screenSize() const;
    float aspect() const;
    // Screen pixels per world unit.
    float pixelsPerUnit() const;

    Vector2 worldToScreenPoint(Vector2 world) const;
    Vector2 screenToWorldPoint(Vector2 screen) const;
    // The visible world rectangle.
    Vector2 viewMin() const;
    Vector2 viewMax() const;

private:
    std::optional<Vector2> screenSize_;
};

} // namespace platform
