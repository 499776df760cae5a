/*
 * Turns a polyline into one batch of triangles: the points go to screen pixels through the camera,
 * each segment with a direction becomes a quad of four vertices and six indices, and the batch
 * goes to Renderer::drawGeometry without a texture. Width and colour are blended by segment
 * number, not by distance, so a short segment takes as large a share of the blend as a long one.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace platform {

void LineRenderer::render(Renderer& renderer, const Camera* camera) {
    if (!camera || positions.size() < 2) return;
    std::vector<Vector2> points;
    points.reserve(positions.size() + 1);
    for (const Vector2& p : positions)
        points.push_back(camera->worldToScreenPoint(useWorldSpace ? p : transform().transformPoint(p)));
    if (loop) points.push_back(points.front());

    const float ppu = camera->pixelsPerUnit();
    const size_t segments = points.size() - 1;
    std::vector<Renderer::Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(segments * 4);
    indices.reserve(segments * 6);
    for (size_t i = 0; i < segments; ++i) {
        // With 4 segments, segment 1 runs from 0.25 to 0.5. Its end value is the next one's start
        // value, so width and colour do not jump at a joint.
        const float t0 = static_cast<float>(i) / static_cast<float>(segments);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
        const Vector2 a = points[i], b = points[i + 1];
        const Vector2 dir = (b - a).normalized();
        // Without a direction there is no normal to widen along; the quad is left out, but its
        // share of the blend is still used up.
        if (dir.sqrMagnitude() == 0) continue;
        const Vector2 normal{-dir.y, dir.x};
        const Vector2 na = normal * ((startWidth + (endWidth - startWidth) * t0) * ppu / 2);
        const Vector2 nb = normal * ((startWidth + (endWidth - startWidth) * t1) * ppu / 2);
        const Color ca = Color::lerp(startColor, endColor, t0), cb = Color::lerp(startColor, endColor, t1);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({a + na, ca, {}});
        vertices.push_back({a - na, ca, {}});
        vertices.push_back({b - nb, cb, {}});
        vertices.push_back({b + nb, cb, {}});
        for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    }
    renderer.drawGeometry(nullptr, vertices, indices);
}

} // namespace platform
