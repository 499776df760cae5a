#pragma once

#include "platform/render/Color.h"
#include "platform/render/Texture.h"

#include <memory>
#include <span>

namespace platform {

// Makes the final pixels of a stretched, sliced and tinted image once, so that drawing it is a plain
// blit: the software renderer's scaled and colour-modulated copies cost many times more than a plain
// one, every frame.
class TextureBaker {
public:
    struct Piece {
        PixelRect from; // in the source
        PixelRect to;   // in the result
    };
    // A new transparent width x height texture with each piece stretched (bilinear, on premultiplied
    // colour, so transparent edges do not darken) and every pixel multiplied by the tint
    // (alpha included).
    static std::shared_ptr<Texture> bake(const Texture& source, std::span<const Piece> pieces, int width, int height,
                                         Color tint);
    // Multiplies the texture's pixels by the tint (alpha included), in place.
    static void tint(Texture& texture, Color tint);
};

} // namespace platform
