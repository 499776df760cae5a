/*
 * Converts points between a canvas's world space and screen pixels, leaving them unchanged when no
 * camera is set.
 */
#include "platform/ui/UiDrawContext.h"

#include "platform/render/Camera.h"

namespace platform {

Vector2 UiDrawContext::toScreen(Vector2 world) const { return camera ? camera->worldToScreenPoint(world) : world; }

Vector2 UiDrawContext::fromScreen(Vector2 screen) const { return camera ? camera->screenToWorldPoint(screen) : screen; }

} // namespace platform
