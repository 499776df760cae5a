#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>

// The declarative side of the codec: what a wire record says about itself. See protocol/formatters/Codec.h
// for how a record is declared and what each C++ member type means on the wire.

namespace MessagePack {

// One member of a record's key table: its key (the element index in the record's array), its name (for
// debug dumps) and the member it reads and writes.
template <int Key, class Owner, class Member>
struct Field {
    static constexpr int key = Key;
    using member_type = Member;
    std::string_view name;
    Member Owner::*member;
    // A secret that debug dumps never show.
    bool secret = false;
};

// A key slot that the record does not use: written as nil, skipped whatever it holds when read.
template <int Key>
struct Unused {
    static constexpr int key = Key;
};

template <int Key, class Owner, class Member>
constexpr Field<Key, Owner, Member> field(std::string_view name, Member Owner::*member) {
    return {name, member};
}

// A member whose value is a secret (a key, a code that grants access): debug dumps show it redacted.
template <int Key, class Owner, class Member>
constexpr Field<Key, Owner, Member> secretField(std::string_view name, Member Owner::*member) {
    return {name, member, true};
}

template <int Key>
constexpr Unused<Key> unused() {
    return {};
}

template <int... Keys>
constexpr bool keysAscending() {
    constexpr int keys[] = {-1, Keys...};
    for (std::size_t i = 1; i < sizeof keys / sizeof keys[0]; ++i)
        if (keys[i] <= keys[i - 1]) return false;
    return true;
}

// The key table of a record, in ascending key order (checked at compile time).
template <class... Entries>
constexpr std::tuple<Entries...> fields(Entries... entries) {
    static_assert(keysAscending<Entries::key...>(), "wire keys must be non-negative and ascending");
    return {entries...};
}

// The key table of a derived record whose own keys all follow its base's: the base's table, then its own.
template <class... Base, class... Entries>
constexpr std::tuple<Base..., Entries...> extend(std::tuple<Base...> base, Entries... entries) {
    static_assert(keysAscending<Base::key..., Entries::key...>(), "wire keys must be non-negative and ascending");
    return std::tuple_cat(base, std::tuple<Entries...>{entries...});
}

// A wire record: a type with a static constexpr `wireFields()` returning its key table.
template <class T>
concept Record = requires { T::wireFields(); };

// A record held by value: never written as nil, and nil where one is read is the error
// "typecode is null, struct not supported". Declared with `static constexpr bool valueRecord = true;`.
template <class T>
concept ValueRecord = Record<T> && requires { T::valueRecord; } && T::valueRecord;

} // namespace MessagePack
