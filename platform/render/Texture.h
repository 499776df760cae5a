#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

// An RGBA image kept in memory and uploaded to the renderer when it is drawn. Pixels are 32-bit values
// with the bytes r, g, b, a in memory order (SDL_PIXELFORMAT_RGBA32), rows top to bottom. Changing a
// sub-rectangle uploads only the changed rows and columns on the next draw.
class Texture {
public:
    Texture(int width, int height); // transparent
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // The image file under the assets folder ("UI/button.png"), shared while in use. Null (with an error
    // line) when missing or unreadable.
    static std::shared_ptr<Texture> load(std::string_view path);
    // A copy of the surface's pixels (any format).
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& path() const { return path_; }

    uint32_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<uint32_t>& pixels() const { return pixels_; }
    // Writable pixels; call markDirty for what was changed.
    uint32_t* data() { return pixels_.data(); }
    void markDirty(PixelRect area);
    // Copies `source` (rows of `sourceStride` pixels) into the rectangle, clipped to the image.
    void setPixels(PixelRect area, const uint32_t* source, int sourceStride);

    // The renderer's texture, with every pending change uploaded. Used by the renderer.
    SDL_Texture* upload(SDL_Renderer* renderer, uint64_t rendererSerial);
    // Forgets the renderer's texture without freeing it (its renderer is gone).
    void releaseGpu();

    // A texture that changes often (the ground) is kept in a form that is quick to update; the others
    // in one that is quick to draw (the software renderer skips their transparent runs).
    void setChangesOften(bool often) { changesOften_ = often; }
    bool changesOften() const { return changesOften_; }

    static uint32_t pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    static void unpack(uint32_t p, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a);

private:
    int width_;
    int height_;
    std::string path_;
    std::vector<uint32_t> pixels_;
    PixelRect dirty_;
    bool changesOften_ = false;
    SDL_Texture* gpu_ = nullptr;
    uint64_t gpuSerial_ = 0;
};

} // namespace platform
