/*
 * Formats a guarded float as text, unscrambling it through Value on each call.
 */
#include "data/Float.h"

#include <fmt/format.h>

namespace Holmgate {

std::string Float::ToString() const { return fmt::format("{}", Value()); }

} // namespace Holmgate
