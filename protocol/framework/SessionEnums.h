#pragma once

#include <cstdint>

namespace Pelto::Common {

// `NAN_` is the wire's NAN: <cmath> defines NAN as a macro, so the name cannot be spelled bare.
enum class Languages : std::int32_t { NAN_ = 0, EN = 2, FA = 4 };

enum class Platform : std::int32_t { Unknown = 0, Ios = 1, Google = 2, Bazaar = 3, Windows = 4 };

} // namespace Pelto::Common
