/*
 * Decodes UTF-8 strictly and rewrites text with escapes for what would not show as itself. escaped
 * walks the text one code point at a time with decode, asks isHidden which ones need an escape and
 * copies the ordinary ones unchanged; a byte that decode rejects is written in hex and the walk
 * goes on right after it.
 */
#include "platform/device/OutsideText.h"

#include <fmt/format.h>

namespace platform {

bool OutsideText::isHidden(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;
    switch (c) {
    case 0x00ad: // soft hyphen
    case 0x061c: // Arabic letter mark
    case 0x180e: // Mongolian vowel separator
    case 0xfeff: // byte-order mark, zero-width no-break space
        return true;
    default: break;
    }
    return (c >= 0x200b && c <= 0x200f)    // zero-width space, joiners, LRM, RLM
           || (c >= 0x2028 && c <= 0x202e) // line and paragraph separators, embeddings and overrides
           || (c >= 0x2060 && c <= 0x206f) // word joiner, invisible operators, isolates
           || (c >= 0xfff9 && c <= 0xfffb) // interlinear annotation
           || (c >= 0xe0000 && c <= 0xe007f); // tags
}

// `at` must be below text.size(), as the lead byte is read unchecked. The bytes C3 A9 give 3 from
// the lead, then (3 << 6) | 0x29, which is U+00E9.
std::optional<char32_t> OutsideText::decode(std::string_view text, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, c = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, c = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > text.size()) return std::nullopt;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xc0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(at + i) & 0x3f);
    }
    // `least` refuses overlong forms: E0 80 80 decodes to 0, which is below 0x800. Surrogates are
    // not allowed in UTF-8 either.
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return std::nullopt;
    at += length;
    return c;
}

std::string OutsideText::escaped(std::string_view text, size_t limit) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t next = at;
        const std::optional<char32_t> c = decode(text, next);
        if (!c) next = at + 1;
        // The limit counts bytes read, not written, and a code point is not split: with a limit of
        // 200, a three-byte one at offset 199 ends at 202 and is dropped whole.
        if (next > limit) {
            out += CutMark;
            break;
        }
        if (!c) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
        } else if (*c == '\\') {
            out += "\\\\";
        } else if (*c == '\n') {
            out += "\\n";
        } else if (*c == '\r') {
            out += "\\r";
        } else if (*c == '\t') {
            out += "\\t";
        } else if (isHidden(*c)) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(*c));
        } else {
            out.append(text, at, next - at);
        }
        at = next;
    }
    return out;
}

} // namespace platform
