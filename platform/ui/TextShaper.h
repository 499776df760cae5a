#pragma once

#include "platform/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Lays a text out and rasterises it once: paragraphs split at "\n", each wrapped at blanks to the
// width (when wrapping), then each line put in visual order by the bidi step and its runs shaped by
// SDL_ttf's HarfBuzz (which joins the Persian letters) in their own direction. The result is white
// with coverage in alpha, ready to be tinted.
class TextShaper {
public:
    enum class Align { Left, Center, Right };

    struct Style {
        std::string font; // a name of the font list; empty for the default
        int pixelSize = 28;
        bool rightToLeft = true;
        bool wrap = true;
        float maxWidth = 0; // pixels; wrapping needs it above 0
        float lineSpacing = 1;
        Align align = Align::Center;
    };

    struct Result {
        std::shared_ptr<Texture> texture; // null for an empty text or a missing font
        int width = 0;
        int height = 0;
        std::vector<std::string> lines; // logical order
    };

    static Result render(std::string_view text, const Style& style);
    // The lines the text wraps into, and the block's size in pixels, without rasterising.
    static std::vector<std::string> layoutLines(std::string_view text, const Style& style, int& width, int& height);
    // How many texts have been rasterised so far (the cache's misses).
    static long rasterCount();
};

} // namespace platform
