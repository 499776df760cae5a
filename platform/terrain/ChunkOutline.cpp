/*
 * Turns the solid samples of one chunk into polylines: it reads the mask with a one-sample
 * overlap, emits up to two short segments per cell, joins them at equal end points and simplifies
 * each joined line. Coordinates stay whole numbers until the joining is done, so points match
 * exactly. Neighbouring chunks read the same samples along their common border and simplifying
 * keeps the ends, so their lines meet without any exchange between chunks.
 */
#include "platform/terrain/ChunkOutline.h"

#include "platform/terrain/GroundMask.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace platform {

namespace {

constexpr int C = GroundMask::ChunkSize;

// Points in doubled pixel units, so every edge midpoint has whole coordinates.
struct P {
    int x, y;
    bool operator==(const P&) const = default;
    // The offset of 8 keeps the smallest coordinate, -1 from cell -1, positive before x and y are
    // packed; equal keys mean equal points.
    uint64_t key() const { return (static_cast<uint64_t>(static_cast<uint32_t>(x + 8)) << 32) | static_cast<uint32_t>(y + 8); }
};
struct Segment {
    P a, b;
};

// Marching-squares edges per case (corner bits: top-left 8, top-right 4, bottom-right 2, bottom-left 1).
// Edge ids: 0 top, 1 right, 2 bottom, 3 left; -1 ends the list. Saddles keep the solid corners apart.
constexpr std::array<std::array<int, 4>, 16> Cases = {{
    {-1, -1, -1, -1}, {3, 2, -1, -1}, {2, 1, -1, -1}, {3, 1, -1, -1},
    {0, 1, -1, -1},   {0, 1, 3, 2},   {0, 2, -1, -1}, {0, 3, -1, -1},
    {0, 3, -1, -1},   {0, 2, -1, -1}, {0, 3, 2, 1},   {0, 1, -1, -1},
    {3, 1, -1, -1},   {2, 1, -1, -1}, {3, 2, -1, -1}, {-1, -1, -1, -1},
}};

// Samples sit at pixel centres, (2i + 1, 2j + 1) in doubled units, so the top edge of cell (0, 0)
// has its midpoint at (2, 1), which is pixel position (1, 0.5).
P edgePoint(int edge, int i, int j) {
    switch (edge) {
    case 0: return {2 * i + 2, 2 * j + 1};
    case 1: return {2 * i + 3, 2 * j + 2};
    case 2: return {2 * i + 2, 2 * j + 3};
    default: return {2 * i + 1, 2 * j + 2};
    }
}

float distanceToLine(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    if (len2 == 0) return (p - a).magnitude();
    float t = Vector2::dot(p - a, ab) / len2;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).magnitude();
}

// Appends the points kept after `first`, which is already in `out`, so a split never writes its
// shared point twice. It cuts at the farthest point while that is more than `tol` away; `tol` must
// not be negative.
void simplify(const std::vector<Vector2>& pts, size_t first, size_t last, float tol, std::vector<Vector2>& out) {
    float worst = 0;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float d = distanceToLine(pts[i], pts[first], pts[last]);
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    if (worst > tol) {
        simplify(pts, first, at, tol, out);
        simplify(pts, at, last, tol, out);
    } else {
        out.push_back(pts[last]);
    }
}

std::vector<Vector2> simplified(const std::vector<Vector2>& pts, bool closed, float tol) {
    std::vector<Vector2> out{pts.front()};
    if (!closed) {
        simplify(pts, 0, pts.size() - 1, tol, out);
        return out;
    }
    // A loop (its last point repeats the first): split it at the point farthest from the start.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const float d = (pts[i] - pts[0]).sqrMagnitude();
        if (d > best) {
            best = d;
            far = i;
        }
    }
    if (far == 0) return pts;
    // The split is made even when every point is within `tol` of the start, so a small loop does
    // not shrink to one point.
    simplify(pts, 0, far, tol, out);
    simplify(pts, far, pts.size() - 1, tol, out);
    return out;
}

} // namespace

std::vector<std::vector<Vector2>> ChunkOutline::trace(const GroundMask& mask, int chunk, float tolerance) {
    std::vector<std::vector<Vector2>> result;
    const int cx = chunk % mask.chunksX(), cy = chunk / mask.chunksX();
    // Cells i0..i1 by j0..j1; cell (i, j) has the samples (i, j) to (i + 1, j + 1).
    const int i0 = cx == 0 ? -1 : cx * C, i1 = std::min((cx + 1) * C, mask.width()) - 1;
    const int j0 = cy == 0 ? -1 : cy * C, j1 = std::min((cy + 1) * C, mask.height()) - 1;
    // One more sample than cells each way: with 64-pixel chunks and a width of 130, column 0 has
    // cells -1 to 63 and reads samples -1 to 64.
    const int cols = i1 - i0 + 2, rows = j1 - j0 + 2;
    std::vector<uint8_t> s(static_cast<size_t>(cols * rows));
    uint8_t any = 0, all = 1;
    for (int r = 0; r < rows; ++r) {
        uint8_t* line = s.data() + r * cols;
        mask.row(j0 + r, i0, i1 + 1, line);
        for (int c = 0; c < cols; ++c) {
            any |= line[c];
            all &= line[c];
        }
    }
    // Samples outside the picture read as 0, so a solid chunk at the picture's edge fails `all`
    // and still gets its outline.
    if (!any || all) return result;

    std::vector<Segment> segs;
    for (int r = 0; r + 1 < rows; ++r) {
        const uint8_t* top = s.data() + r * cols;
        const uint8_t* bottom = top + cols;
        for (int c = 0; c + 1 < cols; ++c) {
            const int k = top[c] << 3 | top[c + 1] << 2 | bottom[c + 1] << 1 | bottom[c];
            if (k == 0 || k == 15) continue;
            const auto& e = Cases[static_cast<size_t>(k)];
            const int i = i0 + c, j = j0 + r;
            segs.push_back({edgePoint(e[0], i, j), edgePoint(e[1], i, j)});
            if (e[2] >= 0) segs.push_back({edgePoint(e[2], i, j), edgePoint(e[3], i, j)});
        }
    }

    // Join the segments at their shared points: each point belongs to one or two segment ends.
    const size_t n = segs.size();
    std::vector<std::pair<uint64_t, uint32_t>> ends;
    ends.reserve(2 * n);
    // End 2k is point a of segment k and end 2k + 1 its point b, so end / 2 gives the segment and
    // end % 2 the side.
    for (size_t k = 0; k < n; ++k) {
        ends.emplace_back(segs[k].a.key(), static_cast<uint32_t>(2 * k));
        ends.emplace_back(segs[k].b.key(), static_cast<uint32_t>(2 * k + 1));
    }
    std::sort(ends.begin(), ends.end());
    // Sorting has put the two ends at a shared point side by side; an end left at -1 lies on the
    // chunk's border.
    std::vector<int64_t> partner(2 * n, -1);
    for (size_t k = 0; k + 1 < ends.size(); ++k)
        if (ends[k].first == ends[k + 1].first) {
            partner[ends[k].second] = ends[k + 1].second;
            partner[ends[k + 1].second] = ends[k].second;
            ++k;
        }
    auto pointOf = [&](size_t end) {
        const P& p = end % 2 ? segs[end / 2].b : segs[end / 2].a;
        return Vector2{static_cast<float>(p.x) / 2, static_cast<float>(p.y) / 2};
    };
    std::vector<uint8_t> used(n, 0);
    // The case table gives segments no common direction, so each step leaves by the end it did not
    // enter. The walk stops at a border end, or at a used segment, which closes a loop.
    auto walk = [&](size_t start, size_t fromEnd) {
        std::vector<Vector2> line{pointOf(2 * start + fromEnd)};
        size_t seg = start, exitEnd = 1 - fromEnd;
        for (;;) {
            used[seg] = 1;
            line.push_back(pointOf(2 * seg + exitEnd));
            const int64_t next = partner[2 * seg + exitEnd];
            if (next < 0 || used[static_cast<size_t>(next) / 2]) break;
            seg = static_cast<size_t>(next) / 2;
            exitEnd = 1 - static_cast<size_t>(next) % 2;
        }
        const bool closed = line.size() > 2 && line.front() == line.back();
        result.push_back(simplified(line, closed, tolerance));
    };
    // Open lines first (they end on the chunk's border), then loops.
    for (size_t k = 0; k < n; ++k) {
        if (used[k]) continue;
        // Started in its middle, an open line would be followed to one end only and come out in
        // two pieces.
        if (partner[2 * k] < 0) walk(k, 0);
        else if (partner[2 * k + 1] < 0) walk(k, 1);
    }
    for (size_t k = 0; k < n; ++k)
        if (!used[k]) walk(k, 0);
    return result;
}

} // namespace platform
