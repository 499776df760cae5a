#pragma once

#include "platform/core/Log.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/TypeTraits.h"

#include <cmath>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace MessagePack {

// Whether every floating-point number a decoded record holds is finite. The wire carries any float,
// NaN and the infinities among them; the battle simulates with these numbers and refuses a record that
// holds one of those. Walks the record's key table: nested records, lists, maps and optional members.
class FiniteValues {
public:
    template <class T>
    static bool all(const T& value) {
        if constexpr (std::is_floating_point_v<T>) {
            return std::isfinite(value);
        } else if constexpr (IsOptional<T>::value) {
            return !value || all(*value);
        } else if constexpr (IsVector<T>::value) {
            for (const auto& item : value)
                if (!all(item)) return false;
            return true;
        } else if constexpr (IsOrderedMap<T>::value) {
            for (const auto& [key, item] : value)
                if (!all(key) || !all(item)) return false;
            return true;
        } else if constexpr (Record<T>) {
            return std::apply([&value](const auto&... entries) { return (member(value, entries) && ...); },
                              T::wireFields());
        } else {
            return true; // integers, texts, enums: nothing that can be other than finite
        }
    }

    // `all`, with an error line naming the message when it holds a value that is not finite.
    template <class T>
    static bool accepted(const T& message, std::string_view name) {
        if (all(message)) return true;
        platform::Log::errorf("A {} that holds a number that is not finite is ignored", name);
        return false;
    }

private:
    template <class T, int Key, class Owner, class Member>
    static bool member(const T& value, const Field<Key, Owner, Member>& f) {
        return all(value.*(f.member));
    }
    template <class T, int Key>
    static bool member(const T&, const Unused<Key>&) {
        return true;
    }
};

} // namespace MessagePack
