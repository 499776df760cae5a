#pragma once

#include "platform/core/Component.h"

namespace platform {

class Camera;
class Renderer;

// Something the renderer draws each frame. World renderables are drawn through the main camera, in the
// order of (sortingLayer, sortingOrder, creation), and so are the screen-space ones that sort with the
// world (a camera's canvas), between them; the other screen-space ones (overlay canvases) after all
// of them, in the same order.
class Renderable : public Component {
public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    virtual bool drawsInScreenSpace() const { return false; }
    virtual bool sortsWithWorld() const { return !drawsInScreenSpace(); }
    // `camera` is the main camera; null only for screen-space renderables when no camera exists.
    virtual void render(Renderer& renderer, const Camera* camera) = 0;
};

} // namespace platform
