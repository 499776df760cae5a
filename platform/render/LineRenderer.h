#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/Color.h"
#include "platform/render/Renderable.h"

#include <vector>

namespace platform {

// A polyline of the given width (world units), its colour and width blended from start to end.
// Points are world positions, or local to the object when `useWorldSpace` is false.
class LineRenderer : public Renderable {
public:
    std::vector<Vector2> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();

    int positionCount() const { return static_cast<int>(positions.size()); }
    void setPositionCount(int count) { positions.resize(count > 0 ? static_cast<size_t>(count) : 0); }
    void setPosition(int index, Vector2 p) {
        if (index >= 0 && index < positionCount()) positions[static_cast<size_t>(index)] = p;
    }
    void setWidth(float width) { startWidth = endWidth = width; }
    void setColor(Color c) { startColor = endColor = c; }

    void render(Renderer& renderer, const Camera* camera) override;
};

} // namespace platform
