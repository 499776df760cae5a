/*
 * Measures text as wrapped lines and draws them into one white surface that becomes a texture.
 * layoutLines splits and wraps in logical order, measuring each candidate line through its visual
 * runs. render starts from those lines, derives the runs again and places them from left to right.
 * Both must use the same style, since the surface has exactly the measured size.
 */
#include "platform/ui/TextShaper.h"

#include "platform/ui/Bidi.h"
#include "platform/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

long rasterised = 0;

// Direction and script stay set on the font object, and neighbouring runs can differ, so this has
// to come before each measurement and each drawing of a run.
void setDirection(TTF_Font* font, bool rightToLeft) {
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, rightToLeft ? "Arab" : "Latn");
}

int runWidth(TTF_Font* font, const Bidi::Run& run) {
    if (run.text.empty()) return 0;
    setDirection(font, run.rightToLeft);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int lineWidth(TTF_Font* font, std::string_view line, bool rightToLeft) {
    int w = 0;
    for (const Bidi::Run& run : Bidi::visualRuns(line, rightToLeft)) w += runWidth(font, run);
    return w;
}

// Keeps empty pieces, so blank lines survive: "a\n\nb" gives "a", "" and "b". The result has at
// least one piece, even for empty text.
std::vector<std::string> split(std::string_view text, char by) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(by, start);
        out.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> wrapParagraph(TTF_Font* font, const std::string& paragraph, const TextShaper::Style& style) {
    if (!style.wrap || style.maxWidth <= 0 || lineWidth(font, paragraph, style.rightToLeft) <= style.maxWidth)
        return {paragraph};
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : split(paragraph, ' ')) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // A word wider than maxWidth gets a line of its own and is not broken, so the block can
        // end up wider than maxWidth. The test for an empty line avoids pushing a blank line
        // before such a word.
        if (!line.empty() && lineWidth(font, candidate, style.rightToLeft) > style.maxWidth) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> TextShaper::layoutLines(std::string_view text, const Style& style, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = Font::get(style.font, style.pixelSize);
    if (!font || text.empty()) return {};
    std::string normalised(text);
    // Windows line ends would otherwise leave a carriage return at the end of each paragraph.
    std::erase(normalised, '\r');
    std::vector<std::string> lines;
    for (const std::string& paragraph : split(normalised, '\n'))
        for (std::string& l : wrapParagraph(font, paragraph, style)) lines.push_back(std::move(l));
    for (const std::string& l : lines) width = std::max(width, lineWidth(font, l, style.rightToLeft));
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    // The last line needs its full height but no skip after it: three lines with a skip of 30 and
    // a font height of 34 give 2 * 30 + 34 = 94.
    height = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    return lines;
}

TextShaper::Result TextShaper::render(std::string_view text, const Style& style) {
    Result result;
    result.lines = layoutLines(text, style, result.width, result.height);
    TTF_Font* font = Font::get(style.font, style.pixelSize);
    if (!font || result.lines.empty() || result.width <= 0 || result.height <= 0) return result;
    ++rasterised;
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, result.width, result.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return result;
    // Gaps are white with zero alpha, so the colour is even and only alpha carries the shape.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const int skip = static_cast<int>(std::lround(TTF_FontLineSkip(font) * style.lineSpacing));
    const SDL_Color white{255, 255, 255, 255};
    int y = 0;
    for (const std::string& line : result.lines) {
        const auto runs = Bidi::visualRuns(line, style.rightToLeft);
        int w = 0;
        for (const auto& run : runs) w += runWidth(font, run);
        // In a block 200 wide, a line of 120 starts at 0, 80 or 40 for left, right or centre.
        int x = style.align == Align::Left ? 0 : style.align == Align::Right ? result.width - w : (result.width - w) / 2;
        for (const auto& run : runs) {
            if (run.text.empty()) continue;
            setDirection(font, run.rightToLeft);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
            if (!glyphs) continue;
            // Copies the glyphs' colour and alpha as they are instead of blending them into the
            // block.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, y, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, block, &at);
            // Advances by the measured width rather than the surface's, to agree with the sum that
            // aligned the line.
            x += runWidth(font, run);
            SDL_FreeSurface(glyphs);
        }
        y += skip;
    }
    result.texture = Texture::fromSurface(block);
    SDL_FreeSurface(block);
    return result;
}

long TextShaper::rasterCount() { return rasterised; }

} // namespace platform
