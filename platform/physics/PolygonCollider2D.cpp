/*
 * Stores a polygon outline and turns it into fixtures, whole when it is convex and small enough,
 * otherwise as triangles.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/Triangulator.h"

namespace platform {

void PolygonCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void PolygonCollider2D::createFixtures() {
    if (Triangulator::isConvex(points_) && points_.size() <= MaxConvexVertices) {
        addConvex(points_);
        return;
    }
    // A flat outline yields no triangles, so nothing is added.
    for (const auto& tri : Triangulator::triangulate(points_)) addConvex({tri[0], tri[1], tri[2]});
}

} // namespace platform
