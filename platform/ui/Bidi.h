#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The Unicode bidirectional order of one line, by fribidi.
class Bidi {
public:
    struct Run {
        std::string text; // UTF-8, in logical order
        bool rightToLeft = false;
    };

    // The line's runs of one direction, in visual order from left to right. `rightToLeft` is the
    // paragraph's base direction.
    static std::vector<Run> visualRuns(std::string_view line, bool rightToLeft);
    // The line's characters in visual order from left to right (each right-to-left run reversed).
    static std::string visualOrder(std::string_view line, bool rightToLeft);

    static std::u32string toUtf32(std::string_view utf8);
    static std::string toUtf8(std::u32string_view text);
};

} // namespace platform
