/*
 * Formats a vector as labelled text, x first, through fmt.
 */
#include "protocol/game/GameVector2.h"

#include <fmt/format.h>

namespace common::duneforge {

std::string GameVector2::ToString() const { return fmt::format("x = {}, y = {}", x, y); }

} // namespace common::duneforge
