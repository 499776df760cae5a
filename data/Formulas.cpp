#include "data/Formulas.h"

#include "data/GameAnalyticsScript.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// A gem price as an int: never negative, at most INT_MAX however large the wait or multiplier
// (converting a float beyond the int range is undefined).
int toPrice(double price) {
    if (!(price > 0.0)) return 0; // also NaN
    if (price >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(price);
}

} // namespace

float Formulas::getDamage(float damage, float damageRange, float distance, bool hitTank, float damageRangeDivider) {
    if (hitTank) return damage;
    // A configuration whose divider is 0 (or not a number) gives no splash reach rather than an
    // endless or undefined one.
    const float reach = damageRangeDivider > 0.0f ? damageRange / damageRangeDivider : 0.0f;
    if (reach < distance) return 0.0f;
    const float divisor = reach == 0.0f ? 1.0f : reach;
    return damage - (damage * distance) / divisor;
}

int Formulas::separetor(int64_t duration) {
    if (duration <= 60999) return 1;
    if (duration <= 3600999) return 2;
    if (duration < 86401000) return 3;
    return 4;
}

float Formulas::timeUnitToGem(int tUnit, int64_t time, std::span<const float> coeffs) {
    if (coeffs.size() < AnchorCount) {
        GameAnalyticsScript::reportCritical("Formulas: timeToGemUnits holds fewer than four prices");
        return 0.0f;
    }
    const int64_t seconds = time / 1000;
    // (upper - lower) / band length * offset + lower, in that order, then rounded up.
    const auto segment = [&](int lower, float bandSeconds, int64_t bandStart) {
        return std::ceil((coeffs[lower + 1] - coeffs[lower]) / bandSeconds * static_cast<float>(seconds - bandStart) +
                         coeffs[lower]);
    };
    switch (tUnit) {
    case 1: return std::ceil(coeffs[0]);
    case 2: return segment(0, 3540.0f, 60);
    case 3: return segment(1, 82800.0f, 3600);
    case 4: return segment(2, 518400.0f, 86400);
    default: return 0.0f;
    }
}

int Formulas::timeIntervalToGem(int tUnit, int64_t time, std::span<const float> timeToGemUnits) {
    return toPrice(std::ceil(timeUnitToGem(tUnit, time, timeToGemUnits)));
}

int Formulas::timeToGem(int64_t duration, int64_t timeValue, std::span<const float> timeToGemUnits) {
    const int interval = timeIntervalToGem(separetor(duration), duration, timeToGemUnits);
    int64_t product = 0;
    if (__builtin_mul_overflow(timeValue, static_cast<int64_t>(interval), &product)) {
        product = timeValue < 0 ? 0 : std::numeric_limits<int64_t>::max(); // interval is never negative
    }
    return toPrice(std::ceil(static_cast<float>(product)));
}
