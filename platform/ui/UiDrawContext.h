#pragma once

#include "platform/core/Vector2.h"

namespace platform {

class Camera;
class Renderer;

// How a canvas's world space maps to the screen while it draws: screen-space canvases are in screen
// pixels already; a world-space canvas goes through the camera.
struct UiDrawContext {
    Renderer* renderer = nullptr;
    const Camera* camera = nullptr; // set for a world-space canvas
    float alpha = 1;                // the canvas groups' product
    float pixelsPerUnit = 1;        // screen pixels per canvas world unit

    Vector2 toScreen(Vector2 world) const;
    Vector2 fromScreen(Vector2 screen) const;
};

} // namespace platform
