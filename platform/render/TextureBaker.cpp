/*
 * Builds ready-to-blit textures on the CPU. Each piece is cut from the source with premultiplied
 * colour, stretched to its target size and written into the result; one last pass over the result
 * divides the alpha out again and applies the tint. A texture that needs no stretching can be
 * tinted directly. Both ways change the pixels in memory and mark them dirty, so the next upload
 * carries them to the renderer.
 */
#include "platform/render/TextureBaker.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// Red 200 at alpha 128 becomes 200 * 128 / 255 = 100. A fully transparent pixel becomes all zero,
// so its hidden colour cannot bleed into neighbours when stretched.
uint32_t premultiply(uint32_t p) {
    uint8_t r, g, b, a;
    Texture::unpack(p, r, g, b, a);
    return Texture::pack(static_cast<uint8_t>(r * a / 255), static_cast<uint8_t>(g * a / 255),
                         static_cast<uint8_t>(b * a / 255), a);
}

} // namespace

std::shared_ptr<Texture> TextureBaker::bake(const Texture& source, std::span<const Piece> pieces, int width, int height,
                                            Color tint) {
    auto out = std::make_shared<Texture>(width, height);
    for (const Piece& piece : pieces) {
        const PixelRect& f = piece.from;
        const PixelRect& t = piece.to;
        // pixel() does no range check, so a piece reaching outside the source is skipped and its
        // place stays as it was. The target may stick out, since setPixels clips it.
        if (f.empty() || t.empty() || f.x < 0 || f.y < 0 || f.x + f.w > source.width() || f.y + f.h > source.height())
            continue;
        std::vector<uint32_t> from(static_cast<size_t>(f.w) * f.h);
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                from[static_cast<size_t>(y) * f.w + x] = premultiply(source.pixel(f.x + x, f.y + y));
        std::vector<uint32_t> to(static_cast<size_t>(t.w) * t.h);
        if (f.w == t.w && f.h == t.h) {
            to = from;
        } else {
            // The surfaces borrow the vectors' memory: stretching writes straight into `to`, and
            // freeing a surface leaves the pixels alone.
            SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(from.data(), f.w, f.h, 32, f.w * 4, SDL_PIXELFORMAT_RGBA32);
            SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormatFrom(to.data(), t.w, t.h, 32, t.w * 4, SDL_PIXELFORMAT_RGBA32);
            // Falls back to nearest-neighbour stretching when the bilinear one reports an error.
            if (src && dst && SDL_SoftStretchLinear(src, nullptr, dst, nullptr) != 0) SDL_SoftStretch(src, nullptr, dst, nullptr);
            if (src) SDL_FreeSurface(src);
            if (dst) SDL_FreeSurface(dst);
        }
        // Pixels are replaced, not blended, so where targets overlap the later piece wins.
        out->setPixels(t, to.data(), t.w);
    }
    // Back to straight alpha, tinted.
    const uint32_t tr = tint.r8(), tg = tint.g8(), tb = tint.b8(), ta = tint.a8();
    uint32_t* p = out->data();
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        uint8_t r, g, b, a;
        Texture::unpack(p[i], r, g, b, a);
        // Skipping alpha 0 avoids a division by zero.
        if (a == 0) continue;
        // Undoes premultiply with integer rounding: 100 at alpha 128 returns as 100 * 255 / 128 =
        // 199. The cap at 255 covers a channel that ends up above its alpha.
        p[i] = Texture::pack(static_cast<uint8_t>(std::min<uint32_t>(255, r * 255u / a) * tr / 255),
                             static_cast<uint8_t>(std::min<uint32_t>(255, g * 255u / a) * tg / 255),
                             static_cast<uint8_t>(std::min<uint32_t>(255, b * 255u / a) * tb / 255),
                             static_cast<uint8_t>(a * ta / 255));
    }
    out->markDirty({0, 0, width, height});
    return out;
}

void TextureBaker::tint(Texture& texture, Color tint) {
    // An opaque white tint changes nothing, so the pass and the new upload are saved.
    if (tint.r8() == 255 && tint.g8() == 255 && tint.b8() == 255 && tint.a8() == 255) return;
    const uint32_t tr = tint.r8(), tg = tint.g8(), tb = tint.b8(), ta = tint.a8();
    uint32_t* p = texture.data();
    for (size_t i = 0, n = static_cast<size_t>(texture.width()) * texture.height(); i < n; ++i) {
        uint8_t r, g, b, a;
        Texture::unpack(p[i], r, g, b, a);
        p[i] = Texture::pack(static_cast<uint8_t>(r * tr / 255), static_cast<uint8_t>(g * tg / 255),
                             static_cast<uint8_t>(b * tb / 255), static_cast<uint8_t>(a * ta / 255));
    }
    texture.markDirty({0, 0, texture.width(), texture.height()});
}

} // namespace platform
