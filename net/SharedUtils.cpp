/*
 * Tests for blank text; all_of holds on an empty range, which covers "".
 */
#include "net/SharedUtils.h"

#include <algorithm>
#include <cctype>

namespace SharedUtils {

bool IsNullOrEmpty(const std::optional<std::string>& s) {
    return !s || std::all_of(s->begin(), s->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

} // namespace SharedUtils
