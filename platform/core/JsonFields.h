#pragma once

#include "platform/core/Vector2.h"

#include <nlohmann/json.hpp>

#include <string>

// Reading the fields of a JSON data asset (templates, maps): a missing field, or one of another type,
// gives the fallback.
namespace platform::JsonFields {

inline float number(const nlohmann::json& data, const char* key, float fallback) {
    const auto it = data.find(key);
    return it != data.end() && it->is_number() ? it->get<float>() : fallback;
}

// [x, y] (further elements are ignored).
inline Vector2 vector2(const nlohmann::json& data, const char* key, Vector2 fallback) {
    const auto it = data.find(key);
    if (it == data.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

inline std::string text(const nlohmann::json& data, const char* key, const std::string& fallback = {}) {
    const auto it = data.find(key);
    return it != data.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace platform::JsonFields
