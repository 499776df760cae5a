#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace platform {

// A value that a UI action carries: nothing, a bool, a whole number, a number or a text. Reading it as
// another kind converts where that is plain (a number as a bool is "not zero", a text as a number
// gives the fallback).
class UiValue {
public:
    UiValue() = default;
    UiValue(bool v) : v_(v) {}
    UiValue(int v) : v_(v) {}
    UiValue(float v) : v_(v) {}
    UiValue(std::string v) : v_(std::move(v)) {}
    UiValue(const char* v) : v_(std::string(v)) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool toBool(bool fallback = false) const;
    int toInt(int fallback = 0) const;
    float toFloat(float fallback = 0) const;
    // Numbers in plain decimal, bools as "true"/"false", nothing as "".
    std::string toString() const;

    // A JSON scalar (null gives the empty value). Throws std::runtime_error for arrays and objects.
    static UiValue fromJson(const nlohmann::json& j);

    friend bool operator==(const UiValue&, const UiValue&) = default;

private:
    std::variant<std::monostate, bool, int, float, std::string> v_;
};

} // namespace platform
