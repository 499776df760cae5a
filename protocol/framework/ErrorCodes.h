/*
 * Numbers the framework's purchase and store errors, with UnSet as zero.
 */
#pragma once

#include <cstdint>

namespace Pelto::Common {

enum class ErrorCodes : std::int32_t { UnSet = 0, InvalidPurchase = 1, CantConnectStore = 2 };

} // namespace Pelto::Common
