#pragma once

#include "platform/core/Vector2.h"

#include <array>
#include <vector>

namespace platform {

// Cuts a simple polygon into triangles (ear clipping).
class Triangulator {
public:
    static bool isConvex(const std::vector<Vector2>& polygon);
    // Counter-clockwise triangles covering the polygon; empty for fewer than three usable points.
    static std::vector<std::array<Vector2, 3>> triangulate(const std::vector<Vector2>& polygon);
};

} // namespace platform
