#pragma once

#include "protocol/formatters/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace MessagePack {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};

template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type {};

template <class T> struct IsOrderedMap : std::false_type {};
template <class K, class V> struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};

template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// The union of a polymorphic base type: specialise with `using type = <the union's codec>`, a type with
//   static void write(Writer&, const Base*);
//   static std::unique_ptr<Base> read(Reader&);
//   static void dump(std::string&, const Base*);
// A member of type std::shared_ptr<Base> then travels in that union's envelope.
template <class Base> struct UnionFor;

template <class T> inline constexpr bool AlwaysFalse = false;

// The wire's byte-sized enums are those whose underlying type is one byte.
template <class T>
constexpr bool isByteEnum() {
    if constexpr (std::is_enum_v<T>) return sizeof(std::underlying_type_t<T>) == 1;
    else return false;
}

} // namespace MessagePack
