#pragma once

#include <optional>
#include <string>

namespace SharedUtils {

// True when `s` is absent, empty or only white space.
bool IsNullOrEmpty(const std::optional<std::string>& s);

} // namespace SharedUtils
