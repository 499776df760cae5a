/*
 * Tests whether an outline is convex and cuts an outline into triangles by clipping ears. Both
 * rest on the sign of a cross product, which is positive for a left turn. The cutting first makes
 * the outline run counter-clockwise, so that a left turn marks a corner that may be cut off.
 */
#include "platform/physics/Triangulator.h"

#include <algorithm>

namespace platform {

namespace {

float cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Positive for a counter-clockwise outline: the unit square gives 1, and -1 when reversed.
float signedArea(const std::vector<Vector2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Needs a, b and c in counter-clockwise order; a point on the border counts as inside.
bool inside(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

} // namespace

bool Triangulator::isConvex(const std::vector<Vector2>& p) {
    if (p.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const float c = cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        // Flat corners are passed over; if all of them are flat, sign stays 0 and the answer is
        // false.
        if (c == 0) continue;
        const int s = c > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

std::vector<std::array<Vector2, 3>> Triangulator::triangulate(const std::vector<Vector2>& polygon) {
    std::vector<std::array<Vector2, 3>> out;
    std::vector<Vector2> p = polygon;
    if (p.size() < 3) return out;
    if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
    std::vector<size_t> idx(p.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard++ < polygon.size() * polygon.size()) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            const size_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
            const Vector2 a = p[ia], b = p[ib], c = p[ic];
            if (cross(a, b, c) <= 0) continue; // reflex or flat corner
            bool empty = true;
            for (size_t j : idx)
                if (j != ia && j != ib && j != ic && inside(p[j], a, b, c)) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            out.push_back({a, b, c});
            // Cutting off b makes a and c neighbours; a square loses one corner here and ends as
            // the last triangle below.
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped) break; // not a simple polygon: keep what was found
    }
    // The test drops a flat remainder.
    if (idx.size() == 3 && cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0) out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
    return out;
}

} // namespace platform
