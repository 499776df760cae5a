#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The JSON form of a value kept in the preference store, read strictly: a value of another JSON
// type (a string where an int is asked, a fraction, a number out of range) is an error, so it reads
// as the type's default. Values are written as ordered JSON, so a record's members keep their field
// order in the stored text. Records provide `toSealedJson(const T&)` (an ordered_json) and
// `fromSealedJson(const json&, T&)`.
template <class T>
struct SealedJson {
    static nlohmann::ordered_json write(const T& value) { return toSealedJson(value); }
    static T read(const nlohmann::json& j) {
        T value{};
        fromSealedJson(j, value);
        return value;
    }
};

class SealedJsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <>
struct SealedJson<bool> {
    static nlohmann::ordered_json write(bool value) { return value; }
    static bool read(const nlohmann::json& j) {
        if (!j.is_boolean()) throw SealedJsonError("not a boolean");
        return j.get<bool>();
    }
};

// Whole numbers of an integer type, rejected when they do not fit.
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct SealedJson<T> {
    static nlohmann::ordered_json write(T value) { return value; }
    static T read(const nlohmann::json& j) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v <= static_cast<uint64_t>(std::numeric_limits<T>::max())) return static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                (v < 0 || static_cast<uint64_t>(v) <= static_cast<uint64_t>(std::numeric_limits<T>::max()))) {
                return static_cast<T>(v);
            }
        }
        throw SealedJsonError("not a whole number of the type");
    }
};

// A string; JSON null reads as the empty text.
template <>
struct SealedJson<std::string> {
    static nlohmann::ordered_json write(const std::string& value) { return value; }
    static std::string read(const nlohmann::json& j) {
        if (j.is_null()) return {};
        if (!j.is_string()) throw SealedJsonError("not a string");
        return j.get<std::string>();
    }
};

// A value that may be null (a null string, a missing record or list).
template <class T>
struct SealedJson<std::optional<T>> {
    static nlohmann::ordered_json write(const std::optional<T>& value) {
        return value ? SealedJson<T>::write(*value) : nlohmann::ordered_json(nullptr);
    }
    static std::optional<T> read(const nlohmann::json& j) {
        if (j.is_null()) return std::nullopt;
        return SealedJson<T>::read(j);
    }
};

template <class T>
struct SealedJson<std::vector<T>> {
    static nlohmann::ordered_json write(const std::vector<T>& values) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& v : values) array.push_back(SealedJson<T>::write(v));
        return array;
    }
    static std::vector<T> read(const nlohmann::json& j) {
        if (!j.is_array()) throw SealedJsonError("not an array");
        std::vector<T> values;
        for (const auto& element : j) values.push_back(SealedJson<T>::read(element));
        return values;
    }
};

// Reads the member `name` of an object into `out` when present; a missing member keeps its default.
template <class T>
void readSealedMember(const nlohmann::json& object, const char* name, T& out) {
    if (!object.is_object()) throw SealedJsonError("not an object");
    const auto it = object.find(name);
    if (it != object.end()) out = SealedJson<T>::read(*it);
}
