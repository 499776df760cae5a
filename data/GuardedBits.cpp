/*
 * Scrambles a 32-bit number with an XOR, an odd multiplication, a rotation and a second XOR, and
 * undoes these steps in reverse order to read it back. Both directions share masks drawn once per
 * process, so stored bytes can be decoded only by the process that wrote them.
 */
#include "data/GuardedBits.h"

#include <bit>
#include <random>

namespace Holmgate {

namespace {

constexpr uint32_t Multiplier = 0x9E3779B1u; // odd, so multiplying is invertible modulo 2^32
constexpr int Rotation = 11;

constexpr uint32_t inverseOf(uint32_t odd) {
    uint32_t inverse = odd; // Newton's iteration doubles the correct low bits each step
    // An odd number is its own inverse modulo 8, so the start has 3 correct bits; 6, 12, 24 and 48
    // follow, which covers all 32.
    for (int i = 0; i < 5; ++i) inverse *= 2u - odd * inverse;
    return inverse;
}
constexpr uint32_t MultiplierInverse = inverseOf(Multiplier);
static_assert(Multiplier * MultiplierInverse == 1u);

struct Masks {
    uint32_t before;
    uint32_t after;
};

const Masks& masks() {
    static const Masks m = [] {
        std::random_device device;
        // The forced bits keep either mask from being zero.
        return Masks{device() | 1u, device() | 0x80000000u};
    }();
    return m;
}

} // namespace

GuardedBits::Bytes GuardedBits::encode(uint32_t plain) {
    const Masks& m = masks();
    const uint32_t x = std::rotl((plain ^ m.before) * Multiplier, Rotation) ^ m.after;
    return {static_cast<uint8_t>(x), static_cast<uint8_t>(x >> 8), static_cast<uint8_t>(x >> 16),
            static_cast<uint8_t>(x >> 24)};
}

uint32_t GuardedBits::decode(const Bytes& stored) {
    const Masks& m = masks();
    const uint32_t x = static_cast<uint32_t>(stored[0]) | static_cast<uint32_t>(stored[1]) << 8 |
                       static_cast<uint32_t>(stored[2]) << 16 | static_cast<uint32_t>(stored[3]) << 24;
    return (std::rotr(x ^ m.after, Rotation) * MultiplierInverse) ^ m.before;
}

} // namespace Holmgate
