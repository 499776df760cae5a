/*
 * Turns three enums into text. Each nameOf overload owns a constant table of value and name pairs
 * and hands it to lookUp, which searches it.
 */
#include "protocol/game/EnumNames.h"

#include <array>
#include <string_view>
#include <utility>

namespace common::duneforge {

namespace {

// E is deduced from both the table and the value, so a table of one enum cannot be searched with
// another.
template <class E, std::size_t N>
std::string lookUp(const std::array<std::pair<E, std::string_view>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return std::string(name);
    // Reached when no entry matches: a value of 99 without a name becomes "99". The cast is needed
    // because a scoped enum does not convert to a number by itself.
    return std::to_string(static_cast<long long>(value));
}

} // namespace

std::string nameOf(GameOverReason value) {
    using R = GameOverReason;
    // The size must match the entries: too many do not compile, while too few leave pairs of value
    // 0 with an empty name.
    static constexpr std::array<std::pair<R, std::string_view>, 4> names = {{
        {R::TURNS_FINISHED, "TURNS_FINISHED"},
        {R::RESIGN, "RESIGN"},
        {R::DEAD_TANK, "DEAD_TANK"},
        {R::PLAYER_DISCONNECTED, "PLAYER_DISCONNECTED"},
    }};
    return lookUp(names, value);
}

std::string nameOf(DailyMissionItem value) {
    using M = DailyMissionItem;
    // These strings are the output itself, so respelling one changes the text that is produced.
    static constexpr std::array<std::pair<M, std::string_view>, 10> names = {{
        {M::ONE_VS_ONE_BATTLE, "ONE_VS_ONE_BATTLE"},
        {M::TWO_VS_TWO_BATTLE, "TWO_VS_TWO_BATTLE"},
        {M::FRINDLY_BATTLE, "FRINDLY_BATTLE"},
        {M::FREE_CHEST, "FREE_CHEST"},
        {M::DAMAGE_DOUBLER, "DAMAGE_DOUBLER"},
        {M::UPGRADE_TANK, "UPGRADE_TANK"},
        {M::CRITICAL_HIT, "CRITICAL_HIT"},
        {M::GEM_TO_COIN, "GEM_TO_COIN"},
        {M::BUY_BULLET, "BUY_BULLET"},
        {M::HOURLY_LEADERBOARD_GOLDEN_PRIZE, "HOURLY_LEADERBOARD_GOLDEN_PRIZE"},
    }};
    return lookUp(names, value);
}

std::string nameOf(TankPart value) {
    static constexpr std::array<std::pair<TankPart, std::string_view>, 3> names = {{
        {TankPart::ARMOR, "ARMOR"},
        {TankPart::MOTOR, "MOTOR"},
        {TankPart::FUEL, "FUEL"},
    }};
    return lookUp(names, value);
}

} // namespace common::duneforge
