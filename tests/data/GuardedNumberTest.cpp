/*
 * Checks two number holders that convert to and from plain int and float. A stored number must
 * read back unchanged, yet its own byte pattern must not occur in the holder's memory. The
 * read-back tests cover the edges of both types, and the last test scans the raw object bytes
 * through a shared search helper.
 */
#include "data/Float.h"
#include "data/Integer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

using Holmgate::Float;
using Holmgate::Integer;

namespace {

// Copies both objects into byte arrays and looks for the plain bytes as a run at any offset. With
// a four-byte holder and a four-byte number the run fits at offset 0 alone, so the search then
// amounts to asking whether the two are byte for byte equal.
template <class Holder, class Plain>
bool plainBytesInside(const Holder& holder, Plain plain) {
    unsigned char object[sizeof(Holder)];
    std::memcpy(object, &holder, sizeof(Holder));
    unsigned char needle[sizeof(Plain)];
    std::memcpy(needle, &plain, sizeof(Plain));
    return std::search(std::begin(object), std::end(object), std::begin(needle), std::end(needle)) != std::end(object);
}

TEST(GuardedNumberTest, IntegersReadBackExactly) {
    for (int v : {0, 1, -1, -5, 42, 1000000, INT_MIN, INT_MAX, INT_MIN + 1, INT_MAX - 1}) {
        const Integer held = v;
        EXPECT_EQ(static_cast<int>(held), v);
        const Integer copy = held;
        EXPECT_EQ(copy.Value(), v);
    }
    EXPECT_EQ(Integer().Value(), 0);
    EXPECT_EQ(Integer(-5).ToString(), "-5");
    Integer coins = 10;
    coins = coins + 5; // every change stores a new holder built from the plain result
    EXPECT_EQ(coins, 15);
}

TEST(GuardedNumberTest, FloatsReadBackBitForBit) {
    const float samples[] = {0.0f, -0.0f, 1.5f, -20.25f, 0.1f, std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity()};
    // The bytes are compared because -0.0f == 0.0f is true, so a lost sign would pass a value
    // comparison. NaN gets its own check below, since it never equals itself.
    for (float v : samples) {
        const Float held = v;
        const float back = held;
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << v;
    }
    EXPECT_TRUE(std::isnan(Float(std::nanf("")).Value()));
    EXPECT_EQ(Float().Value(), 0.0f);
    EXPECT_EQ(Float(20.0f).ToString(), "20");
    EXPECT_EQ(Float(1.5f).ToString(), "1.5");
    EXPECT_EQ(Float(-0.1f).ToString(), "-0.1");
}

TEST(GuardedNumberTest, ThePlainNumberNeverStandsInsideTheHolder) {
    static_assert(sizeof(Integer) == 4 && sizeof(Float) == 4, "a holder is its scrambled bytes only");
    // A fixed seed makes the xorshift sequence the same on each run. It must not be 0, because
    // shifting and xoring 0 gives 0 again for the whole loop.
    uint32_t x = 0x2545F491u;
    for (int i = 0; i < 10000; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const int v = static_cast<int>(x);
        EXPECT_FALSE(plainBytesInside(Integer(v), v)) << v;
        float f;
        std::memcpy(&f, &x, sizeof f);
        if (!std::isnan(f)) {
            EXPECT_FALSE(plainBytesInside(Float(f), f)) << f;
        }
    }
    for (int v : {1, 100, 5000, 123456789, -424242}) EXPECT_FALSE(plainBytesInside(Integer(v), v)) << v;
    for (float f : {1.0f, 40.0f, 2.5f}) EXPECT_FALSE(plainBytesInside(Float(f), f)) << f;
}

} // namespace
