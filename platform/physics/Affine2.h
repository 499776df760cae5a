#pragma once

#include "platform/core/Vector2.h"

namespace platform {

class Transform;

// A 2D affine map: (x, y) -> (a x + b y + tx, c x + d y + ty).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vector2 apply(Vector2 v) const { return {a * v.x + b * v.y + tx, c * v.x + d * v.y + ty}; }
    // This map after `inner`: this(inner(v)).
    Affine2 operator*(const Affine2& inner) const;
    bool operator==(const Affine2&) const = default;
    // The larger axis stretch, used for radii.
    float maxScale() const;

    static Affine2 scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Translation, rotation (degrees) and scale, as a transform applies them to its local points.
    static Affine2 trs(Vector2 position, float degrees, Vector2 scale);
    // From `descendant`'s local space into the frame of `ancestor`'s body (its world position and
    // rotation, with its scale kept in the map). Built from local values only, so it stays the same
    // while the ancestor moves.
    static Affine2 relative(const Transform& descendant, const Transform& ancestor);
};

} // namespace platform
