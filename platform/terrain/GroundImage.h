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

} // namespace platform
