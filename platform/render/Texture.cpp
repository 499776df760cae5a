/*
 * Keeps each image as pixels in memory and mirrors it to an SDL texture only when a renderer asks
 * for it. Writes to the pixels grow a single dirty rectangle; upload sends that rectangle and
 * empties it, so memory is the master copy and the renderer's copy can be rebuilt at any time.
 * That copy belongs to one renderer, known by its serial, and may be destroyed only while that
 * renderer lives. Images loaded by path are shared through a cache that does not own them.
 */
#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace platform {

namespace {

// Weak pointers let an image die with its last user; the stale entry stays until the same path is
// loaded again and overwrites it. std::less<> allows lookup by string_view without building a
// string.
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& cache() {
    static std::map<std::string, std::weak_ptr<Texture>, std::less<>> textures;
    return textures;
}

// The smallest rectangle around both: {0,0,2,2} and {8,8,2,2} give {0,0,10,10}, untouched pixels
// between them included. An empty one must drop out first, or its 0,0 corner would stretch the
// result.
PixelRect unite(PixelRect a, PixelRect b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

} // namespace

// Sizes below 1 become 1. The pixel and dirty initialisers read width_ and height_, so those two
// must stay declared first.
Texture::Texture(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_, 0u), dirty_{0, 0, width_, height_} {}

Texture::~Texture() {
    // SDL frees a renderer's textures along with the renderer, so destroying one afterwards would
    // free it twice.
    if (gpu_ && Renderer::isAlive(gpuSerial_)) SDL_DestroyTexture(gpu_);
}

std::shared_ptr<Texture> Texture::load(std::string_view path) {
    auto& textures = cache();
    if (auto it = textures.find(path); it != textures.end())
        if (auto live = it->second.lock()) return live;
    const auto file = Resources::filePath(path);
    if (!file) {
        Log::errorf("Texture: no image '{}'", path);
        return nullptr;
    }
    SDL_Surface* surface = IMG_Load(file->c_str());
    if (!surface) {
        Log::errorf("Texture: cannot read '{}': {}", path, IMG_GetError());
        return nullptr;
    }
    auto texture = fromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    texture->path_ = std::string(path);
    textures[std::string(path)] = texture;
    return texture;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::errorf("Texture: cannot convert an image: {}", SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding beyond w * 4 bytes.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->pixels_.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

void Texture::markDirty(PixelRect area) {
    // Clamps the corners, not the size: x = -3 with w = 5 becomes columns 0 to 2. An area wholly
    // outside comes out empty and leaves dirty_ as it was.
    const int x0 = std::clamp(area.x, 0, width_), y0 = std::clamp(area.y, 0, height_);
    const int x1 = std::clamp(area.x + area.w, 0, width_), y1 = std::clamp(area.y + area.h, 0, height_);
    dirty_ = unite(dirty_, PixelRect{x0, y0, x1 - x0, y1 - y0});
}

void Texture::setPixels(PixelRect area, const uint32_t* source, int sourceStride) {
    const int x0 = std::max(area.x, 0), y0 = std::max(area.y, 0);
    const int x1 = std::min(area.x + area.w, width_), y1 = std::min(area.y + area.h, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // Source offsets count from the unclipped corner: with area.x = -2, column 0 of the image
    // takes column 2 of the source.
    for (int y = y0; y < y1; ++y)
        std::memcpy(pixels_.data() + static_cast<size_t>(y) * width_ + x0,
                    source + static_cast<size_t>(y - area.y) * sourceStride + (x0 - area.x),
                    static_cast<size_t>(x1 - x0) * 4);
    markDirty({x0, y0, x1 - x0, y1 - y0});
}

SDL_Texture* Texture::upload(SDL_Renderer* renderer, uint64_t rendererSerial) {
    if (gpu_ && gpuSerial_ != rendererSerial) {
        if (Renderer::isAlive(gpuSerial_)) SDL_DestroyTexture(gpu_);
        gpu_ = nullptr;
    }
    if (!gpu_) {
        gpu_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                 changesOften_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width_, height_);
        if (!gpu_) {
            Log::errorf("Texture: cannot create a {}x{} texture: {}", width_, height_, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuSerial_ = rendererSerial;
        // A new SDL texture has undefined contents, so the whole image is sent even if nothing was
        // pending.
        dirty_ = {0, 0, width_, height_};
    }
    if (!dirty_.empty()) {
        const SDL_Rect r{dirty_.x, dirty_.y, dirty_.w, dirty_.h};
        // The pointer starts at the first dirty pixel while the pitch stays a full image row,
        // which steps over the unchanged columns.
        SDL_UpdateTexture(gpu_, &r, pixels_.data() + static_cast<size_t>(dirty_.y) * width_ + dirty_.x, width_ * 4);
        dirty_ = {};
    }
    return gpu_;
}

void Texture::releaseGpu() {
    gpu_ = nullptr;
    gpuSerial_ = 0;
    dirty_ = {0, 0, width_, height_};
}

uint32_t Texture::pack(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    uint32_t p;
    const uint8_t bytes[4] = {r, g, b, a};
    std::memcpy(&p, bytes, 4);
    return p;
}

void Texture::unpack(uint32_t p, uint8_t& r, uint8_t& g, uint8_t& b, uint8_t& a) {
    uint8_t bytes[4];
    std::memcpy(bytes, &p, 4);
    r = bytes[0];
    g = bytes[1];
    b = bytes[2];
    a = bytes[3];
}

} // namespace platform
