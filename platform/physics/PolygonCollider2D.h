#pragma once

#include "platform/physics/Collider2D.h"

#include <vector>

namespace platform {

// A simple polygon (one outline, either winding, convex or not) in the object's local space. It is
// cut into triangles for the physics; a degenerate outline gives no shape.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& points() const { return points_; }
    void setPoints(std::vector<Vector2> points);

protected:
    void createFixtures() override;

private:
    std::vector<Vector2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace platform
