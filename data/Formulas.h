#pragma once

#include <cstdint>
#include <span>

// Shared game formulas: the splash-damage falloff and the gem price of a remaining wait.
// All arithmetic is single-precision where the game's other clients compute it so.
class Formulas {
public:
    // Damage dealt at `distance` from an explosion: full at 0, falling linearly to 0 at the reach
    // damageRange / damageRangeDivider, 0 beyond it; `damage` unchanged for a direct tank hit.
    // A divider of 0 or less counts as no reach.
    static float getDamage(float damage, float damageRange, float distance, bool hitTank, float damageRangeDivider);

    // Gems needed to finish a wait of `duration` milliseconds now, for an item whose price
    // multiplier is `timeValue`, from the four anchor prices of 1 minute, 1 hour, 1 day, 7 days.
    // Fewer than four anchors is a configuration fault: 0, with a critical analytics event.
    // Prices are clamped to 0..INT_MAX.
    static int timeToGem(int64_t duration, int64_t timeValue, std::span<const float> timeToGemUnits);
    // The interpolated price of band `tUnit`, rounded up.
    static int timeIntervalToGem(int tUnit, int64_t time, std::span<const float> timeToGemUnits);
    // The interpolated price of band `tUnit` (1..4) for `time` milliseconds, rounded up; 0 for other bands.
    static float timeUnitToGem(int tUnit, int64_t time, std::span<const float> coeffs);
    // The price band of a wait: 1 up to 60999 ms, 2 up to 3600999 ms, 3 below 86401000 ms, else 4.
    static int separetor(int64_t duration);

    static constexpr int AnchorCount = 4;
};
