#pragma once

#include "platform/render/Texture.h"
#include "platform/terrain/GroundImage.h"

#include <cstdint>
#include <vector>

namespace platform {

// The solid/empty state of a ground picture, kept in square chunks of 64 pixels, together with the
// picture itself. A pixel is solid when its alpha is at least SolidAlpha. Cuts clear pixels and note
// which chunks changed: the chunks whose outline must be traced again (a changed pixel on a chunk's
// first row or column also changes the outline of the chunk before it) and the chunks whose picture
// must be uploaded again. A cut's work grows with its area, never with the picture's.
class GroundMask {
public:
    static constexpr int ChunkSize = 64;
    static constexpr uint8_t SolidAlpha = 128;

    explicit GroundMask(GroundImage image);

    int width() const { return width_; }
    int height() const { return height_; }
    int chunksX() const { return chunksX_; }
    int chunksY() const { return chunksY_; }
    int chunkCount() const { return chunksX_ * chunksY_; }
    PixelRect chunkRect(int chunk) const;

    // False outside the picture.
    bool solid(int x, int y) const;
    // Copies solid flags of row y, columns x0..x1 (inclusive, may reach outside) into out.
    void row(int y, int x0, int x1, uint8_t* out) const;
    // The picture as RGBA32 pixels (the bytes r, g, b, a in memory order), rows from the top.
    const uint32_t* pixels() const { return pixels_.data(); }

    // Pixel coordinates (x right, y down, a pixel's centre at +0.5). True when anything changed.
    bool cutEllipse(float centerX, float centerY, float radiusX, float radiusY);
    bool cutRectangle(float left, float top, float right, float bottom);

    // The chunks noted since the last call, in index order.
    std::vector<int> takeOutlineChanges();
    std::vector<int> takeTextureChanges();

private:
    bool clearSpan(int y, int x0, int x1);
    void note(std::vector<uint8_t>& flags, std::vector<int>& list, int cx, int cy);
    int cellChunkX(int cellX) const;
    int cellChunkY(int cellY) const;

    int width_;
    int height_;
    int chunksX_;
    int chunksY_;
    std::vector<std::vector<uint8_t>> chunks_; // ChunkSize x ChunkSize solid flags each
    std::vector<uint32_t> pixels_;
    std::vector<uint8_t> outlineFlag_, textureFlag_;
    std::vector<int> outlineList_, textureList_;
};

} // namespace platform
