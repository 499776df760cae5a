/*
 * Converts a UI action's value from the kind it holds to the kind a caller asks for, and builds
 * one from JSON. Each reader tests its own kind first, then the ones it can convert; the bool and
 * number readers give the fallback for a text or an empty value.
 */
#include "platform/ui/UiValue.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace platform {

bool UiValue::toBool(bool fallback) const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    if (const auto* i = std::get_if<int>(&v_)) return *i != 0;
    if (const auto* f = std::get_if<float>(&v_)) return *f != 0;
    return fallback;
}

int UiValue::toInt(int fallback) const {
    if (const auto* i = std::get_if<int>(&v_)) return *i;
    // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    if (const auto* f = std::get_if<float>(&v_)) return static_cast<int>(std::lround(*f));
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return fallback;
}

float UiValue::toFloat(float fallback) const {
    if (const auto* f = std::get_if<float>(&v_)) return *f;
    if (const auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
    return fallback;
}

std::string UiValue::toString() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* i = std::get_if<int>(&v_)) return std::to_string(*i);
    if (const auto* f = std::get_if<float>(&v_)) return fmt::format("{}", *f);
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    return {};
}

UiValue UiValue::fromJson(const nlohmann::json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return j.get<bool>();
    // Tested before is_number, which is also true for integers: 3 is kept as an int, 3.0 becomes a
    // float.
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    throw std::runtime_error("an action argument must be a bool, a number or a text");
}

} // namespace platform
