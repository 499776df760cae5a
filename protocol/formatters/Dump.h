/*
 * Turns a wire value into text by choosing a branch from its C++ type at compile time and
 * appending to one string. Records go through their key table, and each member comes back to
 * dumpValue, so nesting is followed to any depth. Redaction is decided per record member, by its
 * name or its secret flag, before the value is visited.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/TypeTraits.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <string_view>
#include <tuple>

// Debug text of wire values: records as "{Name = value, ...}", with the secrets below never shown.

namespace MessagePack {

// Members whose values a debug dump never shows: passwords, auth keys and purchase tokens, under the names
// that every message group gives them; other secrets are marked in their key tables (secretField).
inline constexpr std::array<std::string_view, 4> RedactedMemberNames = {"Password", "AuthKey", "Key", "Token"};
inline constexpr std::string_view RedactedText = "<redacted>";

// Matches the whole name, case included: "Key" is redacted, while "KeyId" is not and would need
// secretField.
constexpr bool isRedacted(std::string_view name) {
    for (auto n : RedactedMemberNames)
        if (n == name) return true;
    return false;
}

// Declared ahead because dumpField calls it, while its own record branch leads back to dumpField.
template <class T> void dumpValue(std::string& out, const T& v);

namespace detail {

template <class T, class F>
void dumpField(std::string& out, const T& record, const F& f, bool& first) {
    // An unused key slot has no member: it prints nothing and leaves `first` alone, so no stray
    // comma appears.
    if constexpr (requires { f.member; }) {
        if (!first) out += ", ";
        first = false;
        out += f.name;
        out += " = ";
        const auto& member = record.*f.member;
        bool isNull = false;
        if constexpr (IsOptional<std::remove_cvref_t<decltype(member)>>::value) isNull = !member;
        // An absent secret still prints as null, so the text tells a missing password ("Password =
        // null") from one that was set ("Password = <redacted>").
        if ((f.secret || isRedacted(f.name)) && !isNull) out += RedactedText;
        else dumpValue(out, member);
    }
}

} // namespace detail

template <Record T>
void dumpRecord(std::string& out, const T& v) {
    static constexpr auto table = T::wireFields();
    out += '{';
    bool first = true;
    std::apply([&](const auto&... f) { (detail::dumpField(out, v, f, first), ...); }, table);
    out += '}';
}

template <class T>
void dumpValue(std::string& out, const T& v) {
    // Has to precede the arithmetic branch, which would accept bool too.
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        out += fmt::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_arithmetic_v<T>) {
        out += fmt::to_string(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += '"';
        out += v;
        // Quotes and control characters inside the text are not escaped.
        out += '"';
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        // Tested before the general vector branch, which would list every byte; three bytes print
        // as "<3 bytes>".
        out += fmt::format("<{} bytes>", v.size());
    } else if constexpr (std::is_same_v<T, platform::DateTime>) {
        const auto c = v.civil();
        // The fraction is padded to seven digits, so 5 ticks print as ".0000005".
        out += fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}Z", c.year, c.month, c.day, c.hour, c.minute,
                           c.second, c.subSecondTicks);
    } else if constexpr (std::is_same_v<T, platform::TimeSpan>) {
        out += fmt::format("{}s", v.totalSeconds());
    } else if constexpr (IsOptional<T>::value) {
        if (v) dumpValue(out, *v);
        else out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            // The cast fixes the deduced type to the element type, even where vector<bool> hands
            // out a proxy.
            dumpValue(out, static_cast<const typename T::value_type&>(v[i]));
        }
        out += ']';
    } else if constexpr (IsOrderedMap<T>::value) {
        out += '{';
        bool first = true;
        for (const auto& [key, value] : v) {
            if (!first) out += ", ";
            first = false;
            dumpValue(out, key);
            out += ": ";
            dumpValue(out, value);
        }
        out += '}';
    } else if constexpr (IsSharedPtr<T>::value) {
        // A null pointer is passed on unchanged, leaving its text to the union's dump.
        UnionFor<typename T::element_type>::type::dump(out, v.get());
    } else if constexpr (Record<T>) {
        dumpRecord(out, v);
    } else {
        static_assert(AlwaysFalse<T>, "this C++ type has no wire form");
    }
}

template <class T>
std::string dump(const T& v) {
    std::string out;
    dumpValue(out, v);
    return out;
}

} // namespace MessagePack
