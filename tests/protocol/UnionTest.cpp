// The union envelope, the Message key table and the three inner unions.
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/BaseErrorMessageFormatter.h"
#include "protocol/formatters/PostDataBaseFormatter.h"
#include "protocol/formatters/SerializationError.h"
#include "protocol/formatters/ServiceDataFormatter.h"
#include "protocol/framework/SuccessMessage.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <typeinfo>

using namespace wiretest;
using MessagePack::CodecError;
using MessagePack::CodecErrorKind;
using MessagePack::MessageSerializer;
using MessagePack::SerializationError;

namespace {

// A subtype of a member is not itself a member.
class LocalTurnChanged : public common::duneforge::TurnChanged {};

// True when a serialize call accepts a const T&. This asks about overload resolution only, so
// serialize has to reject a type in its declaration. An error raised inside its body would stop
// the build instead of giving false.
template <class T>
concept Sendable = requires(const T& v) { MessageSerializer::serialize(v); };

static_assert(Sendable<common::duneforge::TurnChanged>);
static_assert(Sendable<Pelto::Common::RegisterArgs>);
// These types are refused at compile time, although a value of such a type can still reach the
// union writer through a base pointer. ValuesOutsideTheUnionAreWrittenAsNil covers that path.
static_assert(!Sendable<Pelto::Common::SuccessMessage>);
static_assert(!Sendable<Pelto::Common::SessionArgs>);
static_assert(!Sendable<common::duneforge::UpdateBotStateRes>);
static_assert(!Sendable<common::duneforge::GameVector2>);
static_assert(!Sendable<LocalTurnChanged>);
// The base class and pointers are refused too, so serialize works from a type known at compile
// time. A message known only by its base goes through reencode.
static_assert(!Sendable<Pelto::Common::Message>);
static_assert(!Sendable<const Pelto::Common::Message*>);
static_assert(!Sendable<std::nullptr_t>);

// Returns null for a nil message and for a key without a member, while malformed input throws.
// Callers therefore check for null before using the result.
std::unique_ptr<Pelto::Common::Message> deserializeHex(std::string_view h) {
    const auto data = bytes(h);
    return MessageSerializer::deserialize(data);
}

// The bytes of a value written through the Message union, as a member nested in another message is.
std::string writtenThroughUnion(const Pelto::Common::Message* value) {
    std::vector<std::uint8_t> out;
    MessagePack::Writer writer(out);
    MessagePack::Formatters::MessageFormatter::write(writer, value);
    return hex(out);
}

// "common::duneforge::TurnChanged" -> "common.duneforge.TurnChanged", the form of the key tables.
template <class T>
std::string wireNameOf() {
    // The demangled name is a buffer from malloc, so the pointer frees it with std::free. If
    // demangling fails, the raw type name is used, which makes the comparison fail with a readable
    // message.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 ? demangled.get() : typeid(T).name();
    // Two characters become one, so the search resumes just after the inserted dot.
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
    return name;
}

// Every built member stands under the key that the union's key table gives its own type.
template <class Formatter, class... M>
void expectMembersUnderTheirOwnKeys(MessagePack::UnionMembers<M...>) {
    // Called once for each member tag, which carries a key and a type. The attribute keeps an
    // empty member list from giving a warning, since the fold below would then make no call.
    [[maybe_unused]] auto one = [](auto member) {
        using Member = decltype(member);
        // Stays in place if the table has no row for the key, so a missing row shows up as a name
        // mismatch.
        std::string listed = "<no such key>";
        for (const auto& row : Formatter::keyNames())
            if (row.key == Member::key) listed = row.name;
        EXPECT_EQ(listed, wireNameOf<typename Member::type>()) << Formatter::fullName << " key " << Member::key;
    };
    (one(M{}), ...);
}

// The body that clientRegisterArgs encodes to. The two have to change together, because the
// envelope test compares them in both directions.
const char* const RegisterArgsBody = "96 a5 31 2e 30 2e 30 03 c0 00 c0 c0";

Pelto::Common::RegisterArgs clientRegisterArgs() {
    Pelto::Common::RegisterArgs reg;
    reg.Version = "1.0.0";
    reg.Platform = Pelto::Common::Platform::Bazaar;
    return reg;
}

// Sends a default-constructed value of each member through serialize, deserialize and reencode.
// The check needs no sample data, so a member added to the list is covered without further
// changes, provided it can be default-constructed.
template <class... M>
void expectEveryMemberRoundTrips(MessagePack::UnionMembers<M...>) {
    auto one = [](auto member) {
        using T = typename decltype(member)::type;
        const auto encoded = MessageSerializer::serialize(T{});
        // Six bytes of envelope and at least one of body. It has to be an assertion, because the
        // next check reads six bytes; on failure it leaves the lambda, and the fold goes on with
        // the next member.
        ASSERT_GE(encoded.size(), 7u);
        // The key is written big-endian in four bytes, of which the upper two are expected to be
        // zero. Key 182 gives 00 00 00 b6.
        EXPECT_EQ(hex({encoded.begin(), encoded.begin() + 6}),
                  hex({0x92, 0xd2, 0, 0, static_cast<std::uint8_t>(decltype(member)::key >> 8),
                       static_cast<std::uint8_t>(decltype(member)::key & 0xff)}));
        const auto decoded = MessageSerializer::deserialize(encoded);
        ASSERT_NE(decoded, nullptr);
        // Compares the dynamic type behind the base pointer, which a successful decode alone would
        // not establish.
        EXPECT_EQ(typeid(*decoded), typeid(T)) << decltype(member)::key;
        EXPECT_EQ(MessageSerializer::reencode(*decoded), encoded);
    };
    (one(M{}), ...);
}

// The serializer wraps the codec's error: what() names the message type being read, and the cause
// is found in the inner kind and text. The failure after the call catches input that decodes
// without an error.
void expectInvalidUnion(std::string_view h, const char* text) {
    try {
        deserializeHex(h);
        ADD_FAILURE() << "no error for " << h;
    } catch (const SerializationError& e) {
        EXPECT_STREQ(e.what(), "failed to deserialize Pelto.Common.Message");
        EXPECT_EQ(e.innerKind(), CodecErrorKind::InvalidUnion);
        EXPECT_EQ(e.innerText(), text);
    }
}

} // namespace

TEST(MessageUnion, EnvelopeCarriesTheKeyInItsFixedFiveByteForm) {
    const auto reg = clientRegisterArgs();
    EXPECT_EQ(hex(MessageSerializer::serialize(reg)), std::string("92 d2 00 00 00 01 ") + RegisterArgsBody);

    // The same key 1 as a 32-bit, one-byte, unsigned 8-bit, signed 8-bit and unsigned 64-bit
    // integer. The reader takes them all, although the writer uses just the first form.
    for (const std::string key : {"d2 00 00 00 01", "01", "cc 01", "d0 01", "cf 00 00 00 00 00 00 00 01"}) {
        const auto decoded = deserializeHex("92 " + key + " " + RegisterArgsBody);
        auto* args = dynamic_cast<Pelto::Common::RegisterArgs*>(decoded.get());
        ASSERT_NE(args, nullptr) << key;
        EXPECT_EQ(*args, reg);
    }
    // Bytes after the value are ignored.
    EXPECT_NE(deserializeHex(std::string("92 01 ") + RegisterArgsBody + " ff ff"), nullptr);
}

TEST(MessageUnion, NilAndKeysWithoutAMemberReadAsNothing) {
    EXPECT_EQ(deserializeHex("c0"), nullptr);
    // For an unknown key the value is stepped over, whatever its shape, and the result is null
    // instead of an error. The nested bodies here make that step go through inner maps and arrays.
    EXPECT_EQ(deserializeHex("92 cc b7 82 a1 61 93 01 02 03 01 91 c0"), nullptr);       // 183, a nested map
    EXPECT_EQ(deserializeHex("92 00 93 92 01 02 80 dc 00 01 c0"), nullptr);             // 0, a nested array
    EXPECT_EQ(deserializeHex("92 d2 00 00 00 6d 93 01 02 03"), nullptr);                // 109, a gap of the table
    EXPECT_EQ(deserializeHex("92 d2 ff ff ff ff c0"), nullptr);                         // -1
    EXPECT_EQ(deserializeHex("92 01 c0"), nullptr);                                     // a member written as nil
}

TEST(MessageUnion, MalformedEnvelopesFail) {
    // An envelope is an array of exactly two elements. The three inputs below have one, three and
    // none.
    const char* text = "Invalid Union data was detected. Type:global::Pelto.Common.Message";
    expectInvalidUnion("91 01", text);
    expectInvalidUnion("93 01 02 03", text);
    expectInvalidUnion("90", text);
    try {
        // The envelope has the right length, but its key is the text "1". That is a wrong type and
        // not a wrong union shape, so the kind differs.
        deserializeHex("92 a1 31 90");
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        EXPECT_EQ(e.innerKind(), CodecErrorKind::Format);
    }
    try {
        // The string header a5 promises five characters and the data ends after two.
        deserializeHex("92 01 96 a5 31 2e");
        ADD_FAILURE();
    } catch (const SerializationError& e) {
        EXPECT_EQ(e.innerKind(), CodecErrorKind::EndOfData);
    }
}

TEST(MessageUnion, ValuesOutsideTheUnionAreWrittenAsNil) {
    Pelto::Common::SuccessMessage success;
    LocalTurnChanged local;
    common::duneforge::UpdateBotStateRes update;
    EXPECT_EQ(writtenThroughUnion(nullptr), "c0");
    EXPECT_EQ(writtenThroughUnion(&success), "c0");
    // The writer looks for the exact type, so a class derived from a member becomes nil and is not
    // written as its base.
    EXPECT_EQ(writtenThroughUnion(&local), "c0");
    EXPECT_EQ(writtenThroughUnion(&update), "c0");
    EXPECT_EQ(hex(MessageSerializer::reencode(local)), "c0");
    // Encoded directly, the same value is an empty array. The nil above comes from the union, not
    // from the type being impossible to encode.
    EXPECT_EQ(encodeHex(success), "90");
    // Elements beyond those the type knows are ignored, so three numbers still decode to a present
    // value.
    EXPECT_NE(MessagePack::decode<std::optional<Pelto::Common::SuccessMessage>>(bytes("93 01 02 03")), std::nullopt);
}

TEST(MessageUnion, KeyTableHoldsAllKeysAndEveryBuiltMemberRoundTrips) {
    const auto table = MessagePack::Formatters::MessageFormatter::keyNames();
    // Keys 1 to 107 and 111 to 182 make 107 + 72 = 179 rows.
    ASSERT_EQ(table.size(), 179u);
    int expected = 1;
    for (const auto& row : table) {
        // The table leaves out 108 to 110, so the expected key jumps here. The other keys have to
        // follow one another in rising order.
        if (expected == 108) expected = 111;
        EXPECT_EQ(row.key, expected++);
    }
    EXPECT_EQ(table.front().name, "Pelto.Common.RegisterArgs");
    EXPECT_EQ(table.back().name, "common.duneforge.GetPlayerResourcesRes");
    expectEveryMemberRoundTrips(MessagePack::Formatters::MessageUnionMembers{});
}

TEST(MessageUnion, EveryMemberStandsUnderItsOwnKey) {
    using namespace MessagePack::Formatters;
    // A round trip would still pass if two members had exchanged keys, since writing and reading
    // would agree. Comparing type names with the key table finds such a swap.
    expectMembersUnderTheirOwnKeys<MessageFormatter>(MessageUnionMembers{});
    expectMembersUnderTheirOwnKeys<BaseErrorMessageFormatter>(BaseErrorMessageUnion::Members{});
    expectMembersUnderTheirOwnKeys<PostDataBaseFormatter>(PostDataBaseUnion::Members{});
    expectMembersUnderTheirOwnKeys<ServiceDataFormatter>(ServiceDataUnion::Members{});
}

TEST(MessageUnion, DumpNamesTheTypeAndRedacts) {
    Pelto::Common::RegisterRes res;
    res.UserId = 9;
    res.AuthKey = "abc";
    // The number is printed as it is, and the key is replaced even though it is set.
    EXPECT_EQ(MessageSerializer::dump(&res), "Pelto.Common.RegisterRes {UserId = 9, AuthKey = <redacted>}");
}

TEST(InnerUnions, EnvelopesAndTheirErrors) {
    // The three helpers report whether the union read gave null. Input is held in a local, so the
    // bytes stay alive while the reader uses them.
    auto readServiceData = [](std::string_view h) {
        const auto data = bytes(h);
        MessagePack::Reader r(data);
        return MessagePack::Formatters::ServiceDataFormatter::read(r) == nullptr;
    };
    auto readError = [](std::string_view h) {
        const auto data = bytes(h);
        MessagePack::Reader r(data);
        return MessagePack::Formatters::BaseErrorMessageFormatter::read(r) == nullptr;
    };
    auto readPost = [](std::string_view h) {
        const auto data = bytes(h);
        MessagePack::Reader r(data);
        return MessagePack::Formatters::PostDataBaseFormatter::read(r) == nullptr;
    };
    // 0x14 is key 20, listed in none of the three unions. The bodies are a filled array, an empty
    // array and an empty map, and each read gives null without an error.
    EXPECT_TRUE(readServiceData("92 14 93 01 02 03"));
    EXPECT_TRUE(readError("92 14 90"));
    EXPECT_TRUE(readPost("92 14 80"));
    EXPECT_TRUE(readPost("c0"));

    // Here the formatters are called without MessageSerializer, so the codec's own error arrives
    // unwrapped and its text can be compared directly. The fallback text makes a read that
    // succeeds fail the comparison.
    auto textOf = [](auto read, std::string_view h) -> std::string {
        try {
            read(h);
        } catch (const CodecError& e) {
            return e.what();
        }
        return "no error";
    };
    EXPECT_EQ(textOf(readServiceData, "91 01"),
              "Invalid Union data was detected. Type:global::Pelto.Common.ServiceData.ServiceData");
    EXPECT_EQ(textOf(readError, "93 01 02 03"), "Invalid Union data was detected. Type:global::Pelto.Common.BaseErrorMessage");
    EXPECT_EQ(textOf(readPost, "91 01"), "Invalid Union data was detected. Type:global::Pelto.Common.PostDataBase");
    EXPECT_EQ(MessagePack::Formatters::ServiceDataFormatter::keyNames().size(), 16u);
    EXPECT_EQ(MessagePack::Formatters::BaseErrorMessageFormatter::keyNames().size(), 10u);
    EXPECT_EQ(MessagePack::Formatters::PostDataBaseFormatter::keyNames().size(), 6u);
}
