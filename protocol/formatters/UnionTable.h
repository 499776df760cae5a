#pragma once

#include <string_view>
#include <type_traits>

// The type side of a union's key table: which C++ types are members under which key. Light enough for any
// header; membership is a compile-time question (`UnionMembers<...>::contains<T>`).

namespace MessagePack {

template <int Key, class T>
struct UnionMember {
    static constexpr int key = Key;
    using type = T;
};

template <class... Members>
struct UnionMembers {
    template <class T>
    static constexpr bool contains = (std::is_same_v<T, typename Members::type> || ...);
    static constexpr int count = sizeof...(Members);
};

// One row of a union's full key table: the key and the full name of the type it stands for, whether or not
// that type is built.
struct UnionKeyName {
    int key;
    std::string_view name;
};

} // namespace MessagePack
