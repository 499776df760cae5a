#pragma once

#include <string_view>

namespace platform {

// Strict UTF-8 checks for text that goes into the store files, which are JSON and so UTF-8 only.
class Utf8 {
public:
    // Well-formed UTF-8: shortest forms only, no encoded surrogates, nothing above U+10FFFF.
    static bool isValid(std::string_view text);
};

} // namespace platform
