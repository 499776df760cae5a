/*
 * Decodes a picture through SDL_image, converts it to RGBA byte order and copies it into a tightly
 * packed buffer, releasing each SDL surface on the way.
 */
#include "platform/terrain/GroundImage.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace platform {

std::optional<GroundImage> GroundImage::load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::errorf("Cannot load ground image {}: {}", path, IMG_GetError());
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes its own surface, so the source is freed before the check and is
    // released on failure too.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::errorf("Cannot read ground image {}: {}", path, SDL_GetError());
        return std::nullopt;
    }
    GroundImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto row = static_cast<size_t>(rgba->w) * 4;
    // A surface's pitch can exceed width * 4, so rows are copied one by one to leave the padding
    // out.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.rgba.data() + static_cast<size_t>(y) * row,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch), row);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace platform
