/*
 * Holds a colour as four floats and converts it to bytes for output, clamping only at that point.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const Color&) const = default;
    // Tints channel by channel; white leaves the other colour unchanged.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    // t is not clamped, so values outside 0 to 1 extrapolate.
    static Color lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    // "#rrggbb" or "#rrggbbaa"; nothing for anything else.
    static std::optional<Color> fromHex(std::string_view hex);

    uint8_t r8() const { return channel(r); }
    uint8_t g8() const { return channel(g); }
    uint8_t b8() const { return channel(b); }
    uint8_t a8() const { return channel(a); }

private:
    static uint8_t channel(float v) {
        // Clamped first because converting an out-of-range float to uint8_t is undefined. Adding
        // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
        const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<uint8_t>(c * 255.0f + 0.5f);
    }
};

} // namespace platform
