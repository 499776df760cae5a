/*
 * Builds one circle fixture, scaled by the larger axis, and rebuilds it when the radius changes.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace platform {

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    shapeChanged();
}

void CircleCollider2D::createFixtures() {
    const float r = radius_ * localScale();
    // Also rejects a NaN radius.
    if (!(r > 0)) return;
    b2CircleShape shape;
    shape.m_p = toBody({0, 0});
    shape.m_radius = r;
    addFixture(shape);
}

} // namespace platform
