/*
 * Puts mixed left-to-right and right-to-left text into display order. A line is decoded to UTF-32
 * so that one index means one code point, fribidi gives each code point an embedding level, and
 * equal neighbours are grouped into runs that are then reordered. Both public ordering calls share
 * this path; they differ in that visualOrder() also reverses the characters inside right-to-left
 * runs, while visualRuns() leaves that to its caller.
 */
#include "platform/ui/Bidi.h"

#include <fribidi.h>

#include <algorithm>

namespace platform {

// Decodes without failing: a bad lead byte, a sequence cut off by the end of the text or a wrong
// continuation byte yields U+FFFD.
std::u32string Bidi::toUtf32(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The high bits of the first byte tell how many bytes follow: 0xC3 is 110 in its top three
        // bits, so one follows. A stray continuation byte such as 0xA9 fits no pattern and gives
        // -1.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3, then becomes 3 * 64 +
            // 41 = 233, which is U+00E9.
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Skips just one byte, so a valid character that begins inside the broken sequence is
            // still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::string Bidi::toUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

namespace {

struct LevelRun {
    size_t begin, end;
    int level;
};

// Returns runs in display order, but `begin` and `end` still index the logical text. An odd level
// means right-to-left.
std::vector<LevelRun> orderedRuns(const std::u32string& text, bool rightToLeft) {
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    std::vector<FriBidiChar> chars(text.begin(), text.end());
    std::vector<FriBidiCharType> types(text.size());
    std::vector<FriBidiBracketType> brackets(text.size());
    std::vector<FriBidiLevel> levels(text.size());
    fribidi_get_bidi_types(chars.data(), n, types.data());
    fribidi_get_bracket_types(chars.data(), n, types.data(), brackets.data());
    // The base direction is imposed by the caller and not guessed from the first letters.
    FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    // A result of 0 means failure; the whole line then becomes one run in the base direction.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()))
        std::fill(levels.begin(), levels.end(), static_cast<FriBidiLevel>(rightToLeft ? 1 : 0));
    // Trailing blanks take the paragraph level (rule L1).
    for (size_t i = text.size(); i-- > 0 && (text[i] == U' ' || text[i] == U'\t');)
        levels[i] = static_cast<FriBidiLevel>(rightToLeft ? 1 : 0);

    std::vector<LevelRun> runs;
    for (size_t i = 0; i < text.size(); ++i) {
        if (runs.empty() || runs.back().level != levels[i]) runs.push_back({i, i + 1, levels[i]});
        else runs.back().end = i + 1;
    }
    // Rule L2: from the highest level down to the lowest odd one, reverse every sequence of runs at
    // that level or above.
    int highest = 0, lowestOdd = 255;
    // With no odd level, lowestOdd stays at 255 and the loop below doesn't run, leaving
    // left-to-right text untouched.
    for (const LevelRun& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level % 2 == 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A0 B1 C2 D1 E0 (the digit is the level) show the effect: level 2 turns C alone, which
    // changes nothing, then level 1 turns B C D, giving A D C B E.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return runs;
}

} // namespace

std::vector<Bidi::Run> Bidi::visualRuns(std::string_view line, bool rightToLeft) {
    const std::u32string text = toUtf32(line);
    std::vector<Run> out;
    for (const LevelRun& r : orderedRuns(text, rightToLeft))
        out.push_back({toUtf8(std::u32string_view(text).substr(r.begin, r.end - r.begin)), r.level % 2 == 1});
    return out;
}

std::string Bidi::visualOrder(std::string_view line, bool rightToLeft) {
    const std::u32string text = toUtf32(line);
    std::u32string out;
    for (const LevelRun& r : orderedRuns(text, rightToLeft)) {
        std::u32string part = text.substr(r.begin, r.end - r.begin);
        if (r.level % 2 == 1) {
            std::reverse(part.begin(), part.end());
            // Reversing the characters leaves paired signs facing the wrong way, so an opening
            // bracket is swapped for its closing form and the other way round.
            for (char32_t& c : part) {
                FriBidiChar mirrored;
                if (fribidi_get_mirror_char(c, &mirrored)) c = mirrored;
            }
        }
        out += part;
    }
    return toUtf8(out);
}

} // namespace platform
