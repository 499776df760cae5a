/*
 * A plain 2D float vector, passed by value; the operators return new vectors, except the compound
 * ones, and distance, normalized and lerp are built on them.
 */
#pragma once

#include <cmath>

namespace platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // A length of 0.00001 or less gives the zero vector, not a division by almost nothing; (3, 4)
    // has length 5 and gives (0.6, 0.8).
    Vector2 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // t is not clamped: from (0, 0) to (10, 0), 1.5 runs past b to (15, 0).
    static Vector2 lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

} // namespace platform
