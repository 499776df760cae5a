/*
 * Converts between world units and screen pixels around the camera's position, with pixelsPerUnit
 * as the shared scale; the view corners are the screen corners converted back. The object's
 * rotation and scale play no part.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace platform {

Camera* Camera::main() {
    if (GameObject* tagged = GameObject::findWithTag("MainCamera"))
        if (auto* c = tagged->getComponent<Camera>(); c && c->isActiveAndEnabled()) return c;
    // Reached also when the tagged object has no camera, or one that is inactive or disabled.
    auto cameras = findObjectsOfType<Camera>();
    return cameras.empty() ? nullptr : cameras.front();
}

Vector2 Camera::screenSize() const { return screenSize_ ? *screenSize_ : Renderer::currentScreenSize(); }

float Camera::aspect() const {
    const Vector2 s = screenSize();
    return s.y > 0 ? s.x / s.y : 1;
}

float Camera::pixelsPerUnit() const {
    // The floor keeps a zero or negative size from dividing by zero or mirroring the view.
    const float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    return screenSize().y / (2 * size);
}

Vector2 Camera::worldToScreenPoint(Vector2 world) const {
    const Vector2 s = screenSize();
    const Vector2 d = world - transform().position();
    const float ppu = pixelsPerUnit();
    // On a 1280x720 screen with size 5 the scale is 72, so a point one unit right of the camera
    // lands at (712, 360).
    return {s.x / 2 + d.x * ppu, s.y / 2 + d.y * ppu};
}

Vector2 Camera::screenToWorldPoint(Vector2 screen) const {
    const Vector2 s = screenSize();
    const float ppu = pixelsPerUnit();
    return transform().position() + Vector2{(screen.x - s.x / 2) / ppu, (screen.y - s.y / 2) / ppu};
}

Vector2 Camera::viewMin() const { return screenToWorldPoint({0, 0}); }

Vector2 Camera::viewMax() const { return screenToWorldPoint(screenSize()); }

} // namespace platform
