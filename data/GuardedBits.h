#pragma once

#include <array>
#include <cstdint>

namespace Holmgate {

// The reversible scramble behind the guarded number holders: 32 plain bits to 4 stored bytes and
// back. It mixes a per-process random mask in, so stored bytes differ between runs and never equal
// the plain number's bytes.
class GuardedBits {
public:
    using Bytes = std::array<uint8_t, 4>;

    static Bytes encode(uint32_t plain);
    static uint32_t decode(const Bytes& stored);
};

} // namespace Holmgate
