/*
 * Turns raw 32-bit engine draws into bounded integers and floats, and picks the generator that
 * shared callers get.
 */
#include "platform/core/Random.h"

namespace platform {

int Random::rangeInclusive(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min) + 1; // at most 2^32
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // For a range of 1 to 6, span is 6 and limit 4294967292: the top 4 draws are redrawn.
    uint64_t r = next();
    while (r >= limit) r = next();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

// Keeps 24 bits, which a float holds exactly, so the result never rounds up to 1.
float Random::value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }

namespace {
Random* sharedOverride = nullptr;
}

Random& Random::shared() {
    static Random fallback;
    return sharedOverride ? *sharedOverride : fallback;
}

void Random::setShared(Random* source) { sharedOverride = source; }

float Random::range(float min, float max) { return min + (max - min) * value(); }

} // namespace platform
