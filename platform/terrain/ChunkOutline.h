#pragma once

#include "platform/core/Vector2.h"

#include <vector>

namespace platform {

class GroundMask;

// The border between solid and empty pixels inside one chunk of a ground mask, as polylines in pixel
// coordinates (x right, y down). Marching squares over the pixel centres: every cell between four
// centres belongs to exactly one chunk (the first chunk of a row or column also owns the cells that
// close the picture's edge), so the polylines of neighbouring chunks meet end to end at their common
// border. Each polyline is then simplified within `tolerance` pixels, keeping its ends.
class ChunkOutline {
public:
    static constexpr float DefaultTolerance = 0.75f;

    static std::vector<std::vector<Vector2>> trace(const GroundMask& mask, int chunk, float tolerance = DefaultTolerance);
};

} // namespace platform
