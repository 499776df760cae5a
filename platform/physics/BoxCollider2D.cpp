/*
 * Builds a box as four corners around the local origin and rebuilds it whenever the size is set.
 */
#include "platform/physics/BoxCollider2D.h"


namespace platform {

void BoxCollider2D::setSize(Vector2 size) {
    size_ = size;
    shapeChanged();
}

void BoxCollider2D::createFixtures() {
    const Vector2 h = size_ / 2;
    const std::vector<Vector2> corners{{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    addConvex(corners);
}

} // namespace platform
