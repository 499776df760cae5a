#pragma once

#include <string>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Fonts by name from the list in assets/Fonts/fonts.json ({"default": name, "fonts": {name: [file,
// ...]}}; a file is an asset path or a system path, the first one present is used), opened once per
// pixel size and kept for the process.
class Font {
public:
    // Null (with one error line per name) when the font cannot be found or opened. An empty name is
    // the default font.
    static TTF_Font* get(std::string_view name, int pixelSize);
    // The file the name resolves to, or empty.
    static std::string file(std::string_view name);
};

} // namespace platform
