#pragma once

// The checks that walk every union key and every record type; each test file runs a slice of them.

#include "AllWireRecords.h"
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/BaseErrorMessageFormatter.h"
#include "protocol/formatters/MessageFormatter.h"
#include "protocol/formatters/PostDataBaseFormatter.h"
#include "protocol/formatters/ServiceDataFormatter.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace wiretest {

// "92 d2 kk kk kk kk": the envelope's head for a key.
inline std::string envelopeHead(int key) {
    return hex({0x92, 0xd2, static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>((key >> 16) & 0xff),
                static_cast<std::uint8_t>((key >> 8) & 0xff), static_cast<std::uint8_t>(key & 0xff)});
}

// The array length that a record's own encoding starts with.
inline std::uint32_t arrayLengthOf(const std::vector<std::uint8_t>& encoded) {
    const auto data = encoded;
    MessagePack::Reader r(data);
    return r.readArrayHeader();
}

template <class T>
constexpr std::uint32_t highestKeyPlusOne() {
    using Table = std::remove_cv_t<decltype(T::wireFields())>;
    if constexpr (std::tuple_size_v<Table> == 0) return 0;
    else return std::tuple_element_t<std::tuple_size_v<Table> - 1, Table>::key + 1;
}

// One member of a union: [key, []] decodes to the member under that key, which encodes again as the envelope
// around the default instance of its type: an array of that type's length.
template <class Formatter, class Member>
void expectKeyDecodesToItsType() {
    using T = typename Member::type;
    constexpr int key = Member::key;
    const auto body = bytes(envelopeHead(key) + " 90");
    MessagePack::Reader r(body);
    const auto decoded = Formatter::read(r);
    ASSERT_NE(decoded, nullptr) << Formatter::fullName << " key " << key;
    EXPECT_EQ(typeid(*decoded), typeid(T)) << Formatter::fullName << " key " << key;
    std::vector<std::uint8_t> again;
    MessagePack::Writer w(again);
    Formatter::write(w, decoded.get());
    // What reading fills in: every member at its zero value, whatever the constructor sets.
    const auto defaultInstance = MessagePack::encode(MessagePack::decode<T>(bytes("90")));
    EXPECT_EQ(hex(again), envelopeHead(key) + " " + hex(defaultInstance)) << Formatter::fullName << " key " << key;
    EXPECT_EQ(arrayLengthOf(defaultInstance), highestKeyPlusOne<T>()) << Formatter::fullName << " key " << key;
}

// Every row of the union's full key table has a member type.
template <class Formatter, class... M>
void expectEveryKeyHasAType(MessagePack::UnionMembers<M...>) {
    const std::set<int> built{M::key...};
    for (const auto& row : Formatter::keyNames()) EXPECT_TRUE(built.contains(row.key)) << row.name << " has no type";
}

template <class T>
void expectRecordRoundTrips() {
    const auto encoded = MessagePack::encode(T{});
    EXPECT_EQ(arrayLengthOf(encoded), highestKeyPlusOne<T>()) << typeid(T).name();
    EXPECT_EQ(hex(MessagePack::encode(MessagePack::decode<T>(encoded))), hex(encoded)) << typeid(T).name();
    const auto zero = MessagePack::encode(MessagePack::decode<T>(bytes("90")));
    EXPECT_EQ(arrayLengthOf(zero), highestKeyPlusOne<T>()) << typeid(T).name();
    EXPECT_EQ(hex(MessagePack::encode(MessagePack::decode<T>(zero))), hex(zero)) << typeid(T).name();
}


// Slice `Part` of `Parts` of a type list: each test file instantiates the codec for its share only, so no
// single file has to compile all of them.
template <std::size_t Part, std::size_t Parts, class... T, class F>
void forSlice(F&& each) {
    constexpr std::size_t n = sizeof...(T);
    constexpr std::size_t begin = n * Part / Parts;
    constexpr std::size_t end = n * (Part + 1) / Parts;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (each(std::type_identity<std::tuple_element_t<begin + I, std::tuple<T...>>>{}), ...);
    }(std::make_index_sequence<end - begin>{});
}

template <std::size_t Part, std::size_t Parts, class Formatter, class... M>
void expectSliceOfKeysDecodes(MessagePack::UnionMembers<M...>) {
    forSlice<Part, Parts, M...>([](auto member) { expectKeyDecodesToItsType<Formatter, typename decltype(member)::type>(); });
}

template <std::size_t Part, std::size_t Parts, class... T>
void expectSliceOfRecordsRoundTrips(TypeList<T...>) {
    forSlice<Part, Parts, T...>([](auto record) { expectRecordRoundTrips<typename decltype(record)::type>(); });
}

} // namespace wiretest
