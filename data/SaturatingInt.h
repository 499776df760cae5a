#pragma once

#include <cstdint>
#include <limits>

// 32-bit sums that stop at the type's limits instead of wrapping.
class SaturatingInt {
public:
    static int clamp(std::int64_t v) {
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static int add(int a, int b) { return clamp(static_cast<std::int64_t>(a) + b); }
    static int subtract(int a, int b) { return clamp(static_cast<std::int64_t>(a) - b); }
};
