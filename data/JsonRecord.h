#pragma once

#include "data/IsoDateTime.h"
#include "platform/core/DateTime.h"
#include "platform/core/Vector2.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

// Plain records read from and written to JSON by their public field names: the game configuration
// and the data assets. A record declares its table with `jsonFields()` (a tuple of JsonRecord::field
// entries), or is a wire record whose key table already names its members.
//
// Reading is lenient per member and strict per value: an unknown key is ignored; a member whose value
// is null or of another JSON type (a text where a number belongs, a fraction for an integer, a
// number out of range, an array with one bad element) keeps the value it had.
namespace JsonRecord {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

template <class Owner, class Member>
struct Field {
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr Field<Owner, Member> field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// Names of a record's members that are never taken from the text (and not written), for wire records
// whose key table holds members that the JSON form leaves out.
template <class T>
struct Skipped {
    static bool contains(std::string_view) { return false; }
};

template <class T>
concept Configured = requires { T::jsonFields(); };

template <class T>
concept WireRecord = !Configured<T> && MessagePack::Record<T>;

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOrderedMap : std::false_type {};
template <class K, class V>
struct IsOrderedMap<MessagePack::OrderedMap<K, V>> : std::true_type {};

// "[-][d.]hh:mm:ss[.fffffff]", the usual text of a duration.
std::optional<platform::TimeSpan> parseTimeSpan(std::string_view text);
std::string formatTimeSpan(platform::TimeSpan span);

template <class T>
bool read(const Json& j, T& out);

namespace detail {

// A record's table: its own JSON table, or the wire key table.
template <class T>
constexpr auto fieldsOf() {
    if constexpr (Configured<T>) {
        return T::jsonFields();
    } else {
        return T::wireFields();
    }
}

template <class Int>
bool readInteger(const Json& j, Int& out) {
    using Limits = std::numeric_limits<Int>;
    if (j.is_number_unsigned()) {
        const auto v = j.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const auto v = j.get<std::int64_t>();
        if (v < static_cast<std::int64_t>(Limits::min())) return false;
        if (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())) return false;
        out = static_cast<Int>(v);
        return true;
    }
    if (j.is_number_float()) {
        // A whole number written with a fraction part ("3.0") is still that number.
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v) return false;
        if (v < static_cast<double>(Limits::min()) || v >= std::ldexp(1.0, Limits::digits)) return false;
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

template <class Key>
bool readMapKey(const std::string& text, Key& out) {
    if constexpr (std::is_integral_v<Key>) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        return ec == std::errc() && end == text.data() + text.size();
    } else {
        static_assert(std::is_same_v<Key, std::string>, "map keys are integers or texts");
        out = text;
        return true;
    }
}

// `Base` is `Owner` or a base of it, for records that list inherited members.
template <class Owner, class Base, class Member>
void readMember(const Json& object, Owner& owner, std::string_view name, Member Base::*member) {
    if (Skipped<Owner>::contains(name)) return;
    const auto it = object.find(name);
    if (it == object.end()) return;
    read(*it, owner.*member);
}

template <class Owner, class Entry>
void readEntry(const Json& object, Owner& owner, const Entry& entry) {
    if constexpr (requires { entry.member; }) readMember(object, owner, entry.name, entry.member);
}

template <class T>
bool readRecord(const Json& j, T& out) {
    if (!j.is_object()) return false;
    std::apply([&](const auto&... entries) { (readEntry(j, out, entries), ...); }, fieldsOf<T>());
    return true;
}

} // namespace detail

// Reads `j` into `out`; false, with `out` unchanged, when `j` is null or of another type. Only an
// optional takes null, as its empty value.
template <class T>
bool read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!detail::readInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return detail::readInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return false;
        const double v = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (std::is_same_v<T, platform::DateTime>) {
        if (!j.is_string()) return false;
        const auto parsed = IsoDateTime::parse(j.get_ref<const std::string&>());
        if (!parsed) return false;
        const platform::DateTime utc = parsed->time - parsed->utcOffset;
        if (utc.ticks() < 0 || utc.ticks() > platform::DateTime::MaxTicks) return false;
        out = utc;
        return true;
    } else if constexpr (std::is_same_v<T, platform::TimeSpan>) {
        if (!j.is_string()) return false;
        const auto parsed = parseTimeSpan(j.get_ref<const std::string&>());
        if (!parsed) return false;
        out = *parsed;
        return true;
    } else if constexpr (std::is_same_v<T, platform::Vector2>) {
        // {"x": .., "y": ..}; a missing coordinate keeps its value.
        if (!j.is_object()) return false;
        platform::Vector2 v = out;
        if (const auto x = j.find("x"); x != j.end() && !read(*x, v.x)) return false;
        if (const auto y = j.find("y"); y != j.end() && !read(*y, v.y)) return false;
        out = v;
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (!read(j, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return false;
        T values;
        values.reserve(j.size());
        for (const Json& element : j) {
            if (!read(element, values.emplace_back())) return false;
        }
        out = std::move(values);
        return true;
    } else if constexpr (IsOrderedMap<T>::value) {
        if (!j.is_object()) return false;
        T map;
        map.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::remove_cvref_t<decltype(map.begin()->first)> key{};
            std::remove_cvref_t<decltype(map.begin()->second)> value{};
            if (!detail::readMapKey(it.key(), key) || !read(it.value(), value)) return false;
            map.insert(std::move(key), std::move(value));
        }
        out = std::move(map);
        return true;
    } else {
        static_assert(Configured<T> || WireRecord<T>, "no JSON form for this type");
        return detail::readRecord(j, out);
    }
}

// A record from a JSON object; a default record when `j` is not an object.
template <class T>
T readRecord(const Json& j) {
    T value{};
    read(j, value);
    return value;
}

template <class T>
OrderedJson write(const T& value);

namespace detail {

template <class Owner, class Entry>
void writeEntry(OrderedJson& object, const Owner& owner, const Entry& entry) {
    if constexpr (requires { entry.member; }) {
        if (!Skipped<Owner>::contains(entry.name)) object[std::string(entry.name)] = write(owner.*entry.member);
    }
}

} // namespace detail

// The JSON form that `read` takes back: records as objects by field name, null for an empty optional.
template <class T>
OrderedJson write(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_floating_point_v<T> ||
                  std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_same_v<T, platform::DateTime>) {
        return IsoDateTime::format(value, {});
    } else if constexpr (std::is_same_v<T, platform::TimeSpan>) {
        return formatTimeSpan(value);
    } else if constexpr (std::is_same_v<T, platform::Vector2>) {
        return OrderedJson{{"x", value.x}, {"y", value.y}};
    } else if constexpr (IsOptional<T>::value) {
        return value ? write(*value) : OrderedJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        OrderedJson array = OrderedJson::array();
        for (const auto& element : value) array.push_back(write(element));
        return array;
    } else if constexpr (IsOrderedMap<T>::value) {
        OrderedJson object = OrderedJson::object();
        for (const auto& [key, v] : value) {
            if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(key)>>) {
                object[std::to_string(key)] = write(v);
            } else {
                object[key] = write(v);
            }
        }
        return object;
    } else {
        static_assert(Configured<T> || WireRecord<T>, "no JSON form for this type");
        OrderedJson object = OrderedJson::object();
        std::apply([&](const auto&... e) { (detail::writeEntry(object, value, e), ...); }, detail::fieldsOf<T>());
        return object;
    }
}

} // namespace JsonRecord
