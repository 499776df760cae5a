/*
 * Turns XP numbers into the bar's fill and the factor's label.
 */
#include "battle_ui/ResultXp.h"

#include "protocol/game/ReplyTexts.h"

#include <fmt/format.h>

#include <algorithm>

float ResultXp::fill(int xp, int prev, int next) {
    if (next == prev) return 0;
    // Converting before subtracting avoids int overflow; 150 between 100 and 300 gives 0.25.
    const double f = (static_cast<double>(xp) - prev) / (static_cast<double>(next) - prev);
    return static_cast<float>(std::clamp(f, 0.0, 1.0));
}

std::string ResultXp::factorText(float factor) {
    return std::string(common::duneforge::ReplyTexts::XpFactorPrefix) + fmt::format("{}", factor);
}
