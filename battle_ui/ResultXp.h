#pragma once

#include <string>

// The result screen's XP figures: the bar's fill between two level thresholds and the factor label.
class ResultXp {
public:
    // (xp - prev) / (next - prev) as a real number, 0 when the thresholds are equal, kept within 0..1
    // (a gain of two levels at once fills the bar, no further).
    static float fill(int xp, int prev, int next);
    // "x " and the factor in its shortest decimal form ("x 2", "x 1.5").
    static std::string factorText(float factor);
};
