/*
 * Holds the picture twice: as one row-major colour array, and as solid flags of 0 or 1 stored
 * chunk by chunk. Both cut shapes are broken into horizontal spans, and clearSpan does the
 * erasing, keeping the two copies in step and noting which chunks need a new outline or texture.
 * The notes add up over several cuts until the take calls hand them over and reset them. A pixel
 * belongs to a shape when its centre does.
 */
#include "platform/terrain/GroundMask.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
constexpr int C = GroundMask::ChunkSize;
}

// Chunk counts round up, so 130 pixels at 64 a chunk give 3. Chunks at the right and bottom are
// full-sized in memory too, and their spare flags stay 0.
GroundMask::GroundMask(GroundImage image)
    : width_(std::max(image.width, 0)), height_(std::max(image.height, 0)), chunksX_((width_ + C - 1) / C),
      chunksY_((height_ + C - 1) / C) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    // A buffer that is too short is filled up with zeros, so its missing pixels are empty and the
    // copy stays in bounds.
    image.rgba.resize(count * 4);
    pixels_.resize(count);
    std::memcpy(pixels_.data(), image.rgba.data(), count * 4);
    chunks_.assign(static_cast<size_t>(chunkCount()), std::vector<uint8_t>(C * C, 0));
    outlineFlag_.assign(chunks_.size(), 0);
    textureFlag_.assign(chunks_.size(), 0);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const uint8_t alpha = image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4 + 3];
            chunks_[static_cast<size_t>((y / C) * chunksX_ + x / C)][static_cast<size_t>((y % C) * C + x % C)] = alpha >= SolidAlpha;
        }
}

PixelRect GroundMask::chunkRect(int chunk) const {
    const int cx = chunk % chunksX_, cy = chunk / chunksX_;
    return {cx * C, cy * C, std::min(C, width_ - cx * C), std::min(C, height_ - cy * C)};
}

bool GroundMask::solid(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return chunks_[static_cast<size_t>((y / C) * chunksX_ + x / C)][static_cast<size_t>((y % C) * C + x % C)] != 0;
}

// Both ends are included, and positions outside the picture give 0. For x from -1 to 64 in a wider
// picture it writes one 0, then 64 flags from the first chunk and one from the second.
void GroundMask::row(int y, int x0, int x1, uint8_t* out) const {
    const int n = x1 - x0 + 1;
    if (y < 0 || y >= height_) {
        std::memset(out, 0, static_cast<size_t>(n));
        return;
    }
    int x = x0;
    while (x <= x1) {
        if (x < 0 || x >= width_) {
            out[x - x0] = 0;
            ++x;
            continue;
        }
        const int cx = x / C;
        const int end = std::min({x1, (cx + 1) * C - 1, width_ - 1});
        const uint8_t* src = chunks_[static_cast<size_t>((y / C) * chunksX_ + cx)].data() + (y % C) * C + x % C;
        std::memcpy(out + (x - x0), src, static_cast<size_t>(end - x + 1));
        x = end + 1;
    }
}

// Cell x lies between samples x and x + 1 and goes with the chunk of x; the clamp gives cell -1 to
// the first chunk. ChunkOutline::trace divides the cells the same way, and the two must agree.
int GroundMask::cellChunkX(int cellX) const { return std::clamp(cellX, 0, width_ - 1) / C; }
int GroundMask::cellChunkY(int cellY) const { return std::clamp(cellY, 0, height_ - 1) / C; }

void GroundMask::note(std::vector<uint8_t>& flags, std::vector<int>& list, int cx, int cy) {
    const int i = cy * chunksX_ + cx;
    if (flags[static_cast<size_t>(i)]) return;
    flags[static_cast<size_t>(i)] = 1;
    list.push_back(i);
}

bool GroundMask::clearSpan(int y, int x0, int x1) {
    x0 = std::max(x0, 0);
    x1 = std::min(x1, width_ - 1);
    if (y < 0 || y >= height_ || x0 > x1) return false;
    // Each low starts above its high, so a range is empty until a run extends it.
    int changedLo = x1 + 1, changedHi = x0 - 1;
    int maskLo = x1 + 1, maskHi = x0 - 1;
    // One run per chunk the span crosses.
    for (int a = x0; a <= x1;) {
        const int cx = a / C;
        const int b = std::min(x1, (cx + 1) * C - 1);
        const auto n = static_cast<size_t>(b - a + 1);
        uint8_t* m = chunks_[static_cast<size_t>((y / C) * chunksX_ + cx)].data() + (y % C) * C + a % C;
        uint32_t* px = &pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(a)];
        const bool solidHere = std::any_of(m, m + n, [](uint8_t v) { return v != 0; });
        // A pixel too transparent to be solid can still hold colour; erasing it changes the
        // texture but not the outline.
        const bool paintedHere = std::any_of(px, px + n, [](uint32_t v) { return v != 0; });
        if (solidHere) {
            std::memset(m, 0, n);
            maskLo = std::min(maskLo, a);
            maskHi = b;
        }
        if (solidHere || paintedHere) {
            std::fill(px, px + n, 0u);
            changedLo = std::min(changedLo, a);
            changedHi = b;
        }
        a = b + 1;
    }
    if (changedLo > changedHi) return false;
    for (int cx = changedLo / C; cx <= changedHi / C; ++cx) note(textureFlag_, textureList_, cx, y / C);
    // A pixel is a corner of the cells on either side of it, and of those above and below:
    // clearing x = 64 touches cells 63 and 64, so chunk columns 0 and 1 are both noted.
    if (maskLo <= maskHi)
        for (int cy = cellChunkY(y - 1); cy <= cellChunkY(y); ++cy)
            for (int cx = cellChunkX(maskLo - 1); cx <= cellChunkX(maskHi); ++cx) note(outlineFlag_, outlineList_, cx, cy);
    return true;
}

bool GroundMask::cutEllipse(float cx, float cy, float rx, float ry) {
    // Negated tests, so that NaN is refused as well.
    if (!(rx > 0) || !(ry > 0)) return false;
    bool changed = false;
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(cy + ry)));
    for (int y = y0; y <= y1; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
        if (dy * dy > 1) continue;
        const float half = rx * std::sqrt(1 - dy * dy);
        // With cx = 10 and a half width of 3, the bounds 6.5 and 12.5 give pixels 7 to 12, whose
        // centres lie between 7 and 13.
        const int xa = static_cast<int>(std::ceil(cx - half - 0.5f));
        const int xb = static_cast<int>(std::floor(cx + half - 0.5f));
        // The call stands first: behind `changed ||` it would be skipped once a row had changed.
        changed = clearSpan(y, xa, xb) || changed;
    }
    return changed;
}

bool GroundMask::cutRectangle(float left, float top, float right, float bottom) {
    if (!(right > left) || !(bottom > top)) return false;
    // A width that holds no pixel centre, such as 2.6 to 3.4, gives xa = 3 and xb = 2, which
    // clearSpan turns down.
    const int xa = static_cast<int>(std::ceil(left - 0.5f));
    const int xb = static_cast<int>(std::floor(right - 0.5f));
    const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5f)));
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(bottom - 0.5f)));
    bool changed = false;
    for (int y = y0; y <= y1; ++y) changed = clearSpan(y, xa, xb) || changed;
    return changed;
}

std::vector<int> GroundMask::takeOutlineChanges() {
    std::vector<int> out;
    out.swap(outlineList_);
    // With its flag cleared, a chunk can be listed again by a later cut.
    for (int i : out) outlineFlag_[static_cast<size_t>(i)] = 0;
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<int> GroundMask::takeTextureChanges() {
    std::vector<int> out;
    out.swap(textureList_);
    for (int i : out) textureFlag_[static_cast<size_t>(i)] = 0;
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
