/*
 * Builds one two-sided edge for each pair of neighbouring points; fewer than two points give no
 * fixtures.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace platform {

void EdgeCollider2D::setPoints(std::vector<Vector2> points) {
    points_ = std::move(points);
    shapeChanged();
}

void EdgeCollider2D::createFixtures() {
    for (size_t i = 1; i < points_.size(); ++i) {
        const b2Vec2 a = toBody(points_[i - 1]), b = toBody(points_[i]);
        // The factor 0.01 applies to squared length, so edges up to a tenth of the slop are
        // skipped.
        if (b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop * 0.01f) continue;
        b2EdgeShape edge;
        edge.SetTwoSided(a, b);
        addFixture(edge);
    }
}

} // namespace platform
