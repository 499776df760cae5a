// Every key of the four unions has its type, and every record and message type survives its own encoding.
#include "AllWireRecords.h"
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/BaseErrorMessageFormatter.h"
#include "protocol/formatters/MessageFormatter.h"
#include "protocol/formatters/PostDataBaseFormatter.h"
#include "protocol/formatters/ServiceDataFormatter.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

using namespace wiretest;

namespace {

// "92 d2 kk kk kk kk": the envelope's head for a key.
std::string envelopeHead(int key) {
    return hex({0x92, 0xd2, static_cast<std::uint8_t>(key >> 24), static_cast<std::uint8_t>((key >> 16) & 0xff),
                static_cast<std::uint8_t>((key >> 8) & 0xff), static_cast<std::uint8_t>(key & 0xff)});
}

// The array length that a record's own encoding starts with.
std::uint32_t arrayLengthOf(const std::vector<std::uint8_t>& encoded) {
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

// Every key of the union's table decodes from [key, []] to the member under that key, which encodes again as
// the envelope around the default instance of its type: an array of that type's length.
template <class Formatter, class... M>
void expectEveryKeyDecodesToItsType(MessagePack::UnionMembers<M...>) {
    std::set<int> built;
    auto one = [&](auto member) {
        using T = typename decltype(member)::type;
        constexpr int key = decltype(member)::key;
        built.insert(key);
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
    };
    (one(M{}), ...);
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

template <class... T>
void expectAllRecordsRoundTrip(TypeList<T...>) {
    (expectRecordRoundTrips<T>(), ...);
}

} // namespace

TEST(Completeness, EveryUnionKeyDecodesToItsType) {
    using namespace MessagePack::Formatters;
    expectEveryKeyDecodesToItsType<MessageFormatter>(MessageUnionMembers{});
    expectEveryKeyDecodesToItsType<BaseErrorMessageFormatter>(BaseErrorMessageUnion::Members{});
    expectEveryKeyDecodesToItsType<PostDataBaseFormatter>(PostDataBaseUnion::Members{});
    expectEveryKeyDecodesToItsType<ServiceDataFormatter>(ServiceDataUnion::Members{});
}

TEST(Completeness, EveryRecordTypeSurvivesItsOwnEncoding) {
    expectAllRecordsRoundTrip(AllWireRecords{});
}
