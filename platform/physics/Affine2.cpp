/*
 * Composes and builds 2D affine maps, which colliders use to place their shapes in a body's frame.
 */
#include "platform/physics/Affine2.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + b * o.c, a * o.b + b * o.d, c * o.a + d * o.c, c * o.b + d * o.d,
            a * o.tx + b * o.ty + tx, c * o.tx + d * o.ty + ty};
}

float Affine2::maxScale() const {
    return std::max(std::sqrt(a * a + c * c), std::sqrt(b * b + d * d));
}

Affine2 Affine2::trs(Vector2 p, float degrees, Vector2 s) {
    const double r = degrees * std::numbers::pi / 180.0;
    const auto cs = static_cast<float>(std::cos(r));
    const auto sn = static_cast<float>(std::sin(r));
    // With 90 degrees and scale (2, 1) this gives a = 0, b = -1, c = 2, d = 0, so (1, 0) lands on
    // (0, 2).
    return {cs * s.x, -sn * s.y, sn * s.x, cs * s.y, p.x, p.y};
}

Affine2 Affine2::relative(const Transform& descendant, const Transform& ancestor) {
    Affine2 path;
    for (const Transform* t = &descendant; t && t != &ancestor; t = t->parent())
        path = trs(t->localPosition(), t->localRotation(), t->localScale()) * path;
    // A body has no scale, so the ancestor's is applied last; if both transforms are the same,
    // only this scale remains.
    return scale(ancestor.lossyScale()) * path;
}

} // namespace platform
