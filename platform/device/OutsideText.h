#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text that came from outside the app (a push message, a link, a file name) on its way into a log
// line or an analytics event: code points that would break or disguise a line are written as escapes,
// and the text is cut to a bounded length.
class OutsideText {
public:
    // Bytes of the original text kept by `escaped` unless told otherwise.
    static constexpr size_t DefaultLimit = 200;
    static constexpr const char* CutMark = "…";

    // Control characters (C0, DEL, C1), line and paragraph separators, and the invisible format
    // characters (zero-width spaces and joiners, bidi marks, embeddings, overrides and isolates,
    // the byte-order mark, soft hyphen, tags).
    static bool isHidden(char32_t c);
    // Decodes the UTF-8 code point at `at` and moves past it; nothing (and `at` unmoved) when the
    // bytes there are not well-formed UTF-8.
    static std::optional<char32_t> decode(std::string_view text, size_t& at);
    // The text with every hidden code point written as an escape (\n, \r, \t, \u202e), every
    // malformed byte as \xNN and a backslash as \\; at most `limit` bytes of the original are kept,
    // and a cut text ends with the cut mark.
    static std::string escaped(std::string_view text, size_t limit = DefaultLimit);
};

} // namespace platform
