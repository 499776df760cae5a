#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// An RGBA picture, 8 bits a channel, rows from the top, no padding.
struct GroundImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // A PNG (or any format SDL_image reads); nothing, with an error line, on failure.
    static std::optional<GroundImage> load(const std::string& path);
};

// A rectangle of pixels, y counted from the top.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

} // namespace platform
