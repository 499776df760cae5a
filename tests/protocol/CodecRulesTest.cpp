// The keyed-array layout and the wire form of every member type.
#include "WireTestSupport.h"
#include "LogCapture.h"

#include "platform/core/Log.h"
#include "protocol/MessageSerializer.h"
#include "protocol/MessegePackResolver.h"
#include "protocol/formatters/Codec.h"
#include "protocol/formatters/MessageFormatter.h"
#include "protocol/framework/LoginRecords.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/PlayerData.h"
#include "protocol/game/TurnMessages.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <mutex>
#include <utility>

using namespace wiretest;
using MessagePack::CodecError;
using MessagePack::CodecErrorKind;
using platform::DateTime;
using platform::TimeSpan;

namespace {

// The gap between the two names leaves values such as 7 without a name, and the 32-bit base type
// leaves room for 256.
enum class SmallEnum : std::int32_t { A = 0, B = 4 };
// The base type sets the range that reading accepts, here 0 to 255.
enum class ByteEnum : std::uint8_t { Zero = 0, Two = 2 };

// A record whose constructor sets a default that reading must not keep.
struct WithDefault {
    // The number given to field<> is the member's position in the array, so Value comes first on
    // the wire and the timeout second.
    std::int32_t Value = 0;
    std::int32_t WaitForMatchMakeTimeout = 20;
    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Value", &WithDefault::Value),
                      field<1>("WaitForMatchMakeTimeout", &WithDefault::WaitForMatchMakeTimeout));
    }
};

// A record that nests itself, for the depth limit.
struct Nest {
    // The vector keeps its elements on the heap, which is what lets a Nest contain further Nests.
    // Each step down adds two arrays, the record's and the list's.
    std::optional<std::vector<std::optional<Nest>>> Children;
    static constexpr auto wireFields() { return MessagePack::fields(MessagePack::field<0>("Children", &Nest::Children)); }
};

// Runs f and returns the kind of the CodecError it throws. An exception of another type is not
// caught here and leaves through the caller.
CodecErrorKind decodeError(const std::function<void()>& f) {
    try {
        f();
    } catch (const CodecError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no codec error";
    // This value only satisfies the return type. The failure is already recorded, so the test
    // fails even if the caller expected Serialization.
    return CodecErrorKind::Serialization;
}

template <class T>
CodecErrorKind decodeErrorOf(std::string_view h) {
    return decodeError([&] { decodeHex<T>(h); });
}

template <class T>
void decodeWithBudget(std::string_view h, std::uint64_t budget) {
    // Drives the Reader directly so that the budget can be passed in. Running out of it shows as a
    // CodecError, which callers catch through decodeError.
    const auto data = bytes(h);
    MessagePack::Reader reader(data, budget);
    T value{};
    MessagePack::readValue(reader, value);
}

// A purchase request's shape: the store's purchase token under the name the shop messages give it.
struct WithToken {
    // Both members are declared in the same way, so nothing but the name can mark one of them as
    // secret.
    std::optional<std::string> Token;
    std::optional<std::string> SKU;
    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Token", &WithToken::Token), field<1>("SKU", &WithToken::SKU));
    }
};

} // namespace

TEST(CodecRules, IntegersAreWrittenInTheirShortestFormAndReadFromAnyThatFits) {
    // 127 is the largest value that is its own byte, so 200 needs the cc prefix. Non-negative
    // numbers use the unsigned forms even when the type is signed.
    EXPECT_EQ(encodeHex(std::int32_t{200}), "cc c8");
    EXPECT_EQ(encodeHex(std::int32_t{-1}), "ff");
    // -200 is below the -128 that one signed byte holds, so it takes d1 and two bytes: 65536 - 200
    // is ff 38.
    EXPECT_EQ(encodeHex(std::int32_t{-200}), "d1 ff 38");
    EXPECT_EQ(encodeHex(std::int32_t{127}), "7f");
    // -32 is the lowest negative number that fits in a single byte, so -33 is the first to need
    // d0: 256 - 33 is df.
    EXPECT_EQ(encodeHex(std::int32_t{-33}), "d0 df");
    EXPECT_EQ(encodeHex(std::int32_t{70000}), "ce 00 01 11 70");
    // The lowest int32 still fits in four bytes after d2. One less, tested below as -2147483649,
    // moves on to the eight-byte d3 form.
    EXPECT_EQ(encodeHex(std::int32_t{std::numeric_limits<std::int32_t>::min()}), "d2 80 00 00 00");
    EXPECT_EQ(encodeHex(std::int64_t{1} << 32), "cf 00 00 00 01 00 00 00 00");
    EXPECT_EQ(encodeHex(std::int64_t{-2147483649}), "d3 ff ff ff ff 7f ff ff ff");
    EXPECT_EQ(encodeHex(std::uint16_t{65535}), "cd ff ff");

    EXPECT_EQ(decodeHex<std::int32_t>("cc c8"), 200);
    // The width on the wire does not matter, just the value: a 5 spread over eight bytes fits an
    // int32.
    EXPECT_EQ(decodeHex<std::int32_t>("d3 00 00 00 00 00 00 00 05"), 5);
    EXPECT_EQ(decodeHex<std::int32_t>("cf 00 00 00 00 7f ff ff ff"), 2147483647);
    EXPECT_EQ(decodeHex<std::int32_t>("d0 9c"), -100);
    EXPECT_EQ(decodeHex<std::int64_t>("cf 00 00 00 01 00 00 00 00"), std::int64_t{1} << 32);
    // A signed form is accepted for an unsigned type as long as the number is not negative.
    EXPECT_EQ(decodeHex<std::uint16_t>("d0 05"), 5);
    EXPECT_EQ(decodeHex<std::uint64_t>("cf ff ff ff ff ff ff ff ff"), std::numeric_limits<std::uint64_t>::max());

    // The next five inputs lie just outside their types: 2^31 and -2^31 - 1 for int32, 2^63 for
    // int64, -1 for uint32 and 65536 for uint16.
    EXPECT_EQ(decodeErrorOf<std::int32_t>("ce 80 00 00 00"), CodecErrorKind::Overflow);
    EXPECT_EQ(decodeErrorOf<std::int32_t>("d3 ff ff ff ff 7f ff ff ff"), CodecErrorKind::Overflow);
    EXPECT_EQ(decodeErrorOf<std::int64_t>("cf 80 00 00 00 00 00 00 00"), CodecErrorKind::Overflow);
    EXPECT_EQ(decodeErrorOf<std::uint32_t>("ff"), CodecErrorKind::Overflow);
    EXPECT_EQ(decodeErrorOf<std::uint16_t>("ce 00 01 00 00"), CodecErrorKind::Overflow);
    // These are the wrong kind of value, not one out of range, so the error is Format. The text
    // "1" and the float 1.5 are not converted, and c1 is a byte that MessagePack assigns to
    // nothing.
    EXPECT_EQ(decodeErrorOf<std::int32_t>("a1 31"), CodecErrorKind::Format);
    EXPECT_EQ(decodeErrorOf<std::int32_t>("ca 3f c0 00 00"), CodecErrorKind::Format);
    EXPECT_EQ(decodeErrorOf<std::int32_t>("c1"), CodecErrorKind::Format);
}

// A container header whose count the bytes after it cannot hold fails at the header itself: a map entry
// is two values, so three entries need at least six bytes, whatever the values would have been.
TEST(CodecRules, AContainerHeaderIsCheckedAgainstTheBytesLeft) {
    struct Case {
        const char* hex;
        bool map;
        std::optional<std::uint32_t> count; // nothing: the header is refused
    };
    // The first three rows give the count in each map header width. Even the five bytes after df
    // are one short of the six that three entries need. The rows with a count are exact fits: four
    // bytes for two entries, three bytes for three elements.
    const Case cases[] = {
        {"83 01 02 03 04", true, std::nullopt},
        {"de 00 03 01 02 03 04", true, std::nullopt},
        {"df 00 00 00 03 01 02 03 04 05", true, std::nullopt},
        {"82 01 02 03 04", true, 2},
        {"93 01 02", false, std::nullopt},
        {"dc 00 03 01 02", false, std::nullopt},
        {"93 01 02 03", false, 3},
    };
    for (const Case& c : cases) {
        const auto data = bytes(c.hex);
        MessagePack::Reader reader(data);
        // Both results are declared outside the try block so that the checks can tell a returned
        // count from a refused header.
        std::optional<std::uint32_t> count;
        std::optional<CodecErrorKind> error;
        try {
            // Nothing after the header is read, so an error here can only come from the count
            // check.
            count = c.map ? reader.readMapHeader() : reader.readArrayHeader();
        } catch (const CodecError& e) {
            error = e.kind();
        }
        if (c.count) {
            EXPECT_EQ(count, c.count) << c.hex;
        } else {
            EXPECT_EQ(error, CodecErrorKind::EndOfData) << c.hex;
            // A refused header must not have produced a count as well.
            EXPECT_EQ(count, std::nullopt) << c.hex;
        }
    }
}

TEST(CodecRules, FloatsAreAlwaysFloat32AndReadFromAnyNumber) {
    EXPECT_EQ(encodeHex(1.5f), "ca 3f c0 00 00");
    EXPECT_EQ(encodeHex(-2.0f), "ca c0 00 00 00");
    EXPECT_EQ(encodeHex(0.0f), "ca 00 00 00 00");
    EXPECT_EQ(decodeHex<float>("ca 3f c0 00 00"), 1.5f);
    // cb is a double, which is narrowed. The next two inputs are integers, fe for -2 and cd 01 00
    // for 256, and are converted.
    EXPECT_EQ(decodeHex<float>("cb 3f f8 00 00 00 00 00 00"), 1.5f);
    EXPECT_EQ(decodeHex<float>("fe"), -2.0f);
    EXPECT_EQ(decodeHex<float>("cd 01 00"), 256.0f);
    // The largest finite double is far beyond the float range, so it becomes infinity and is not
    // an error.
    EXPECT_EQ(decodeHex<float>("cb 7f ef ff ff ff ff ff ff"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(decodeErrorOf<float>("c3"), CodecErrorKind::Format);

    // A double narrows to the nearest float: beyond the largest float by less than half its last place
    // (2^128 - 2^103) it is still the largest float, from there on infinity.
    constexpr float Largest = std::numeric_limits<float>::max();
    constexpr float Infinity = std::numeric_limits<float>::infinity();
    // The largest float is 2^128 - 2^104, and the next step would be 2^128, so the halfway point
    // is 2^128 - 2^103. The second row is the double just below that point, since doubles of this
    // size are 2^75 apart. The halfway point itself already goes to infinity.
    const std::pair<double, float> narrowing[] = {
        {std::ldexp(1.0, 128) - std::ldexp(1.0, 104) + std::ldexp(1.0, 100), Largest},
        {std::ldexp(1.0, 128) - std::ldexp(1.0, 103) - std::ldexp(1.0, 75), Largest},
        {-(std::ldexp(1.0, 128) - std::ldexp(1.0, 104) + std::ldexp(1.0, 100)), -Largest},
        {std::ldexp(1.0, 128) - std::ldexp(1.0, 103), Infinity},
        {-std::ldexp(1.0, 128), -Infinity},
    };
    for (const auto& [d, f] : narrowing) {
        std::vector<std::uint8_t> data = {0xcb};
        const auto bits = std::bit_cast<std::uint64_t>(d);
        // MessagePack stores numbers with the highest byte first, so the shifts run from 56 down
        // to 0, and each cast keeps the lowest eight bits.
        for (int shift = 56; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(bits >> shift));
        EXPECT_EQ(MessagePack::decode<float>(data), f) << hex(data);
    }
}

TEST(CodecRules, StrictFormsForBoolStringAndBytes) {
    EXPECT_EQ(encodeHex(true), "c3");
    EXPECT_EQ(encodeHex(false), "c2");
    // A bool is read from c2 and c3 alone: the integer 1 is refused, and so is a timestamp
    // extension.
    EXPECT_EQ(decodeErrorOf<bool>("01"), CodecErrorKind::Format);
    EXPECT_EQ(decodeErrorOf<bool>("d6 ff 00 00 00 00"), CodecErrorKind::Format);

    // An empty text is a value of its own, a0, and must not collapse into the nil of an absent
    // one.
    EXPECT_EQ(encodeHex(std::optional<std::string>("")), "a0");
    EXPECT_EQ(encodeHex(std::optional<std::string>()), "c0");
    // The one-byte header holds lengths up to 31, so 32 is the first to need d9. The five
    // characters compared are the two header bytes in hex.
    EXPECT_EQ(encodeHex(std::optional<std::string>(std::string(32, 'a'))).substr(0, 5), "d9 20");
    // 256 no longer fits the one-byte length of d9, so the header grows to da and two length
    // bytes.
    EXPECT_EQ(encodeHex(std::optional<std::string>(std::string(256, 'a'))).substr(0, 8), "da 01 00");
    EXPECT_EQ(decodeHex<std::optional<std::string>>("c0"), std::nullopt);
    EXPECT_EQ(decodeHex<std::optional<std::string>>("d9 02 68 69"), "hi");
    // A header longer than needed is accepted: db spends four bytes on the length 1.
    EXPECT_EQ(decodeHex<std::optional<std::string>>("db 00 00 00 01 41"), "A");
    // Text and bytes are not interchangeable: c4 is a byte block and is refused as a string, and
    // the last line of this test refuses the reverse.
    EXPECT_EQ(decodeErrorOf<std::optional<std::string>>("c4 01 41"), CodecErrorKind::Format);

    using Bytes = std::optional<std::vector<std::uint8_t>>;
    EXPECT_EQ(encodeHex(Bytes(std::vector<std::uint8_t>{1, 2})), "c4 02 01 02");
    EXPECT_EQ(decodeHex<Bytes>("c5 00 01 07"), Bytes(std::vector<std::uint8_t>{7}));
    EXPECT_EQ(decodeErrorOf<Bytes>("a1 41"), CodecErrorKind::Format);
}

TEST(CodecRules, TimestampsAndDurations) {
    struct Case {
        DateTime time;
        const char* hex;
    };
    // The form depends on the value. Whole seconds that fit in 32 bits take d6, and a fraction
    // moves to d7, where 5'000'000 ticks are 500'000'000 ns, stored shifted left by two as 77 35
    // 94 00. Times before 1970 need the signed seconds of the 12-byte form, and so does the year
    // 9999, whose seconds exceed the 34 bits that d7 has.
    const Case cases[] = {
        {DateTime(), "c7 0c ff 00 00 00 00 ff ff ff f1 88 6e 09 00"},
        {DateTime::fromCivil(2020, 1, 1), "d6 ff 5e 0b e1 00"},
        {DateTime::fromCivil(2020, 1, 1) + TimeSpan(5'000'000), "d7 ff 77 35 94 00 5e 0b e1 00"},
        {DateTime::maxValue(), "c7 0c ff 3b 9a c9 9c 00 00 00 3a ff f4 41 7f"},
        {DateTime::fromCivil(1969, 12, 31, 23, 59, 59), "c7 0c ff 00 00 00 00 ff ff ff ff ff ff ff ff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(encodeHex(c.time), c.hex);
        EXPECT_EQ(decodeHex<DateTime>(c.hex), c.time) << c.hex;
    }
    // A duration is a plain integer of 100 ns ticks and not an extension: one hour is
    // 36'000'000'000 of them.
    EXPECT_EQ(encodeHex(TimeSpan::fromParts(0, 1, 0, 0)), "cf 00 00 00 08 61 c4 68 00");
    EXPECT_EQ(decodeHex<TimeSpan>("cf 00 00 00 08 61 c4 68 00"), TimeSpan::fromParts(0, 1, 0, 0));

    // The byte after the ext header is the type, and a timestamp has ff, which is -1. An extension
    // that is no valid time gives Timestamp, while the plain integer in the last line is no
    // extension at all and gives Format.
    EXPECT_EQ(decodeErrorOf<DateTime>("d6 01 5e 0b e1 00"), CodecErrorKind::Timestamp);        // wrong ext type
    EXPECT_EQ(decodeErrorOf<DateTime>("d8 ff 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"),
              CodecErrorKind::Timestamp);                                                     // length 16
    EXPECT_EQ(decodeErrorOf<DateTime>("c7 0c ff 00 00 00 00 7f ff ff ff ff ff ff ff"),
              CodecErrorKind::Timestamp);                                                     // beyond 9999
    EXPECT_EQ(decodeErrorOf<DateTime>("ce 5e 0b e1 00"), CodecErrorKind::Format);
}

// No time outside the years 1 to 9999 can be built: ticks beyond either end, and arithmetic past them, land
// on the end, so the writer only meets times that the reader takes back.
TEST(CodecRules, TimesOutsideTheCalendarRangeClampToItsEnds) {
    constexpr std::int64_t Max = DateTime::MaxTicks;
    struct Case {
        DateTime time;
        std::int64_t ticks;
    };
    // Several rows would overflow 64 bits if computed directly: the sums with the largest and
    // smallest span, the negation of the smallest span, and seconds multiplied into ticks. The
    // clamp has to take effect before such a result is formed.
    const Case cases[] = {
        {DateTime(std::numeric_limits<std::int64_t>::min()), 0},
        {DateTime(-1), 0},
        {DateTime(Max + 1), Max},
        {DateTime(std::numeric_limits<std::int64_t>::max()), Max},
        {DateTime::maxValue() + TimeSpan(1), Max},
        {DateTime::maxValue() + TimeSpan(std::numeric_limits<std::int64_t>::max()), Max},
        {DateTime::minValue() - TimeSpan(1), 0},
        {DateTime::minValue() + TimeSpan(std::numeric_limits<std::int64_t>::min()), 0},
        {DateTime::maxValue() - TimeSpan(std::numeric_limits<std::int64_t>::min()), Max},
        {DateTime::fromUnixSeconds(std::numeric_limits<std::int64_t>::max()), Max},
        {DateTime::fromUnixSeconds(std::numeric_limits<std::int64_t>::min()), 0},
        {DateTime::fromUnixMillis(std::numeric_limits<std::int64_t>::min()), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.time.ticks(), c.ticks);
        // The clamped time also has to survive the wire, which shows that both ends of the range
        // can be written and read.
        EXPECT_EQ(decodeHex<DateTime>(encodeHex(c.time)), DateTime(c.ticks)) << c.ticks;
    }
}

// A nil element of a record list, or a nil record map value, stays absent and is written back as nil.
TEST(CodecRules, NilRecordElementsStayAbsent) {
    // Each frame is a whole envelope with its key. The second puts a real tank state between two
    // nils, so a reader that dropped the nils would change the count and the positions.
    const char* frames[] = {
        "92 d2 00 00 00 15 93 ff 05 91 c0",                                  // TurnChanged, one nil tank state
        "92 d2 00 00 00 15 93 ff 05 93 c0 95 07 ca 00 00 00 00 ca 00 00 00 00 c0 ca 00 00 00 00 c0",
        "92 d2 00 00 00 29 94 91 c0 91 93 c0 81 01 c0 00 ca 00 00 00 00 c0", // a nil doubler, a nil loot box
        "92 d2 00 00 00 25 93 82 01 91 c0 02 c0 c0 c2",                      // ReconnectRes, a nil cut
        "92 d2 00 00 00 0c 96 c0 c0 c0 c0 c0 92 c0 c0",                      // GetInitialDataRes, nil tanks
    };
    for (const char* frame : frames) {
        const auto body = bytes(frame);
        const auto message = MessagePack::MessageSerializer::deserialize(body);
        ASSERT_NE(message, nullptr) << frame;
        // The output must match byte for byte, so a nil that came back as a record of zeros would
        // show up here.
        EXPECT_EQ(hex(MessagePack::MessageSerializer::reencode(*message)), hex(body));
    }
    // 92 c0 91 07 is a list of two: a nil, then a tank state cut short after its first member,
    // which is enough to give it PlayerID 7.
    const auto turn = decodeHex<common::duneforge::TurnChanged>("93 ff 05 92 c0 91 07");
    ASSERT_TRUE(turn.TankStates);
    ASSERT_EQ(turn.TankStates->size(), 2u);
    EXPECT_FALSE(turn.TankStates->at(0));
    ASSERT_TRUE(turn.TankStates->at(1));
    EXPECT_EQ(turn.TankStates->at(1)->PlayerID, 7);
    // Read as the whole value, a nil has no record to stand for.
    EXPECT_EQ(decodeErrorOf<common::duneforge::TankState>("c0"), CodecErrorKind::Format);
    EXPECT_FALSE(decodeHex<std::optional<common::duneforge::TankState>>("c0"));
}

TEST(CodecRules, EnumsKeepUnnamedValuesAndByteEnumsOverflowAt256) {
    EXPECT_EQ(encodeHex(SmallEnum::B), "04");
    EXPECT_EQ(decodeHex<SmallEnum>("07"), static_cast<SmallEnum>(7));
    // 256 has no name but fits the 32-bit base type, so it is kept. The same bytes overflow
    // ByteEnum below.
    EXPECT_EQ(decodeHex<SmallEnum>("cd 01 00"), static_cast<SmallEnum>(256));
    EXPECT_EQ(encodeHex(ByteEnum::Two), "02");
    EXPECT_EQ(decodeHex<ByteEnum>("cc ff"), static_cast<ByteEnum>(255));
    EXPECT_EQ(decodeErrorOf<ByteEnum>("cd 01 00"), CodecErrorKind::Overflow);
}

TEST(CodecRules, CollectionsAndOptionals) {
    using List = std::optional<std::vector<std::int32_t>>;
    using Map = std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>>;
    EXPECT_EQ(encodeHex(List()), "c0");
    EXPECT_EQ(encodeHex(List(std::vector<std::int32_t>{1, -1, 200})), "93 01 ff cc c8");
    // dc with a two-byte count is longer than a list of two needs, and is still accepted.
    EXPECT_EQ(decodeHex<List>("dc 00 02 01 02"), List(std::vector<std::int32_t>{1, 2}));
    // The entries keep the order in which they were added: 5 comes before 2 on the wire, and is
    // first again after reading.
    EXPECT_EQ(encodeHex(Map(MessagePack::OrderedMap<std::int32_t, std::int32_t>{{5, 1}, {2, 3}})), "82 05 01 02 03");
    EXPECT_EQ(decodeHex<Map>("82 05 01 02 03")->begin()->first, 5);
    // The key 5 occurs twice. Reading reports this instead of letting one entry replace the other.
    EXPECT_EQ(decodeErrorOf<Map>("82 05 01 05 03"), CodecErrorKind::DuplicateKey);
    EXPECT_EQ(encodeHex(std::optional<bool>()), "c0");
    EXPECT_EQ(decodeHex<std::optional<bool>>("c3"), true);
}

TEST(CodecRules, RecordsAreKeyedArraysReadFromAnyLength) {
    // A missing member is zero, also against a constructor default; extra elements are skipped.
    const auto shortRead = decodeHex<WithDefault>("91 05");
    EXPECT_EQ(shortRead.Value, 5);
    EXPECT_EQ(shortRead.WaitForMatchMakeTimeout, 0);
    // Two elements follow the known ones: a list of three, and a map of two entries. Skipping has
    // to walk through their contents, because MessagePack containers state a count of elements and
    // not a length in bytes.
    const auto longRead = decodeHex<WithDefault>("94 01 02 93 01 02 03 82 a1 61 c0 01 02");
    EXPECT_EQ(longRead.WaitForMatchMakeTimeout, 2);
    // Writing takes the member as it stands, so the constructor's 20 appears as 14. It is reading
    // that starts from zero.
    EXPECT_EQ(encodeHex(WithDefault{}), "92 00 14");
    EXPECT_EQ(encodeHex(std::optional<WithDefault>()), "c0");
    EXPECT_EQ(decodeHex<std::optional<WithDefault>>("c0"), std::nullopt);

    EXPECT_EQ(encodeHex(common::duneforge::GetInitialDataArgs{}), "90");

    Pelto::Common::LoginRes login;
    // 97 opens seven members. The first is a record held by value, so it is written as its own
    // array of three nils where the other six are simply nil.
    EXPECT_EQ(encodeHex(login), "97 93 c0 c0 c0" + nils(6));
    // A nil in first place is refused, since a record held by value has no absent state to put it
    // in.
    EXPECT_EQ(decodeErrorOf<Pelto::Common::LoginRes>("97 c0 c0 c0 c0 c0 c0 c0"), CodecErrorKind::NilValueRecord);
    try {
        decodeHex<Pelto::Common::ClientConfig>("c0");
        // Reached only when the decode above did not throw, which would otherwise pass unnoticed.
        ADD_FAILURE();
    } catch (const CodecError& e) {
        // The text of the message is fixed here as well, so rewording it breaks this test.
        EXPECT_STREQ(e.what(), "typecode is null, struct not supported");
    }
}

TEST(CodecRules, PlayerDataAndFullPlayerDataShareTheirKeys) {
    common::duneforge::FullPlayerData full;
    full.PlayerID = 7;
    full.Nickname = "n";
    full.Coin = 100;
    full.InviteCode = "IC";
    full.IsBanned = 1;
    full.WinCount = 3;
    full.XpFactor = common::duneforge::XpFactor{2.0f, TimeSpan(0)};
    full.RemovedAd = true;
    const auto fullBytes = MessagePack::encode(full);
    // 33 members are more than the 15 that a one-byte array header can count, so the header is dc
    // and a two-byte count, whose low byte is at index 2.
    EXPECT_EQ(fullBytes[0], 0xdc);
    EXPECT_EQ(fullBytes[2], 33);

    // The assignment takes over just what a PlayerData has. Coin, which is 100 above, has no place
    // in the expected bytes.
    common::duneforge::PlayerData room = full;
    const std::string roomHex = encodeHex(room);
    // 1b is 27 elements. 07 is the id, a1 6e the nickname "n", a2 49 43 the invite code "IC", and
    // the closing 01 is IsBanned.
    EXPECT_EQ(roomHex, "dc 00 1b 07 c0 00 00 c2 00 00 00 c0 a1 6e" + nils(10) + " a2 49 43 00 00 00" + nils(2) + " 01");

    // A FullPlayerData array read as PlayerData keeps the shared members and skips the rest.
    EXPECT_EQ(MessagePack::decode<common::duneforge::PlayerData>(fullBytes), room);

    // 20 elements: WinCount 0, XpFactor null, RemovedAd false. 40 elements: 33 to 39 ignored.
    std::vector<std::uint8_t> twenty = bytes("dc 00 14 07 c0 00 00 c2 00 00 00 c0 a1 6e c0 c0 c0 00 00 00 00"
                                             " d6 ff 5e 0b e1 00 00 c2");
    // The array simply ends before the higher keys. Their members take their zero values, and the
    // short length is not an error.
    const auto fromTwenty = MessagePack::decode<common::duneforge::FullPlayerData>(twenty);
    EXPECT_EQ(fromTwenty.PlayerID, 7);
    EXPECT_EQ(fromTwenty.WinCount, 0);
    EXPECT_EQ(fromTwenty.XpFactor, std::nullopt);
    EXPECT_FALSE(fromTwenty.RemovedAd);

    std::vector<std::uint8_t> forty = fullBytes;
    // Only the low byte of the count is changed, from 33 to 40, so exactly seven more elements
    // have to follow.
    forty[2] = 40;
    // The ten bytes are seven elements: one list of three, 93 01 01 01, and six single numbers.
    for (std::uint8_t b : bytes("93 01 01 01 01 01 01 01 01 01")) forty.push_back(b);
    EXPECT_EQ(MessagePack::decode<common::duneforge::FullPlayerData>(forty), full);
}

TEST(CodecRules, BadInputIsACodecError) {
    // cd promises two bytes and one is left. In the next line the header promises five characters
    // and two are left.
    EXPECT_EQ(decodeErrorOf<std::int32_t>("cd 01"), CodecErrorKind::EndOfData);
    EXPECT_EQ(decodeErrorOf<std::optional<std::string>>("a5 31 32"), CodecErrorKind::EndOfData);
    EXPECT_EQ(decodeErrorOf<std::int32_t>(""), CodecErrorKind::EndOfData);
    // A count that the bytes left cannot hold fails at once, before anything is allocated for it.
    EXPECT_EQ(decodeErrorOf<std::optional<std::vector<std::int32_t>>>("dd ff ff ff ff 01 02"), CodecErrorKind::EndOfData);
    // A record's own array header gets the same count check as a list, although a record would
    // skip the surplus elements.
    EXPECT_EQ(decodeErrorOf<common::duneforge::PlayerTankData>("dd 7f ff ff ff"), CodecErrorKind::EndOfData);
    using Map = std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>>;
    EXPECT_EQ(decodeErrorOf<Map>("83 01 02 03 04"), CodecErrorKind::EndOfData);

    // Extensions that a record skips, with lengths beyond the input, up to the largest ext 32 length.
    for (const char* ext : {"c7 ff 01", "c8 ff ff 01", "c9 ff ff ff fe 01", "c9 ff ff ff ff 01"})
        EXPECT_EQ(decodeErrorOf<WithDefault>(std::string("93 01 02 ") + ext), CodecErrorKind::EndOfData) << ext;

    // Each 0x91 is one level (a Nest, then its list of children, in turn): the deepest nesting the reader
    // takes passes, one level more is the depth error.
    auto nested = [](int levels) {
        std::string out;
        for (int i = 0; i < levels; ++i) out += "91 ";
        // The closing nil fits at either depth: after an odd number of levels it is an absent
        // list, after an even number an absent Nest.
        return out + "c0";
    };
    EXPECT_NO_THROW(decodeHex<Nest>(nested(MessagePack::Reader::MaxDepth)));
    EXPECT_EQ(decodeErrorOf<Nest>(nested(MessagePack::Reader::MaxDepth + 1)), CodecErrorKind::Depth);
}

TEST(CodecRules, DecodedValuesAreChargedToOneBudgetPerRead) {
    // What a read is charged for each heap block, on top of the bytes of the contents.
    constexpr std::uint64_t Block = MessagePack::Reader::HeapBlockOverhead;
    using Bytes = std::optional<std::vector<std::uint8_t>>;
    using Map = std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>>;
    // needs is the smallest budget with which hex can be read. The function pointer lets the rows
    // use both the template instances and a lambda without captures.
    struct Case {
        const char* hex;
        std::uint64_t needs;
        void (*decode)(std::string_view, std::uint64_t);
    };
    // In the first row the outer list has two elements and each child's list has one, a nil: 2 + 1
    // + 1 = 4 elements in three blocks. The text row has 16 characters and a terminator, which
    // makes 17. ResignArgs has no members, but its object is still charged.
    const Case cases[] = {
        // Two children with one child each: four elements, in three lists, against the same budget.
        {"91 92 91 91 c0 91 91 c0", 4 * sizeof(std::optional<Nest>) + 3 * Block, &decodeWithBudget<Nest>},
        // The entries, and the key index that the duplicate check builds.
        {"82 01 02 03 04", 2 * sizeof(std::pair<std::int32_t, std::int32_t>) + 2 * sizeof(void*) + 2 * Block,
         &decodeWithBudget<Map>},
        // A text too long to live inside the string object: its bytes and the end.
        {"b0 61 62 63 64 65 66 67 68 69 6a 6b 6c 6d 6e 6f 70", 17 + Block, &decodeWithBudget<std::optional<std::string>>},
        {"c4 02 01 02", 2 + Block, &decodeWithBudget<Bytes>},
        {"92 1c 90", sizeof(common::duneforge::ResignArgs) + Block,
         [](std::string_view h, std::uint64_t budget) {
             // This row goes through the reader for whole messages, which allocates the record
             // itself. It also takes the key 28 in its one-byte form, 1c.
             const auto data = bytes(h);
             MessagePack::Reader reader(data, budget);
             MessagePack::Formatters::MessageFormatter::read(reader);
         }},
    };
    for (const auto& c : cases) {
        EXPECT_NO_THROW(c.decode(c.hex, c.needs)) << c.hex;
        // One byte less must fail. Together with the line above, this fixes the charge exactly, so
        // a change in what is charged shows up in either direction.
        EXPECT_EQ(decodeError([&] { c.decode(c.hex, c.needs - 1); }), CodecErrorKind::Memory) << c.hex;
    }
}

TEST(CodecRules, DumpsRedactSecrets) {
    Pelto::Common::RegisterRes res;
    res.UserId = 5;
    res.AuthKey = "secret-key";
    // The whole text is compared, so UserId has to stay readable while the key beside it is
    // hidden.
    EXPECT_EQ(MessagePack::dump(res), "{UserId = 5, AuthKey = <redacted>}");
    Pelto::Common::RegisterArgs reg;
    reg.Key = "k";
    reg.Version = "1.0.0";
    const std::string text = MessagePack::dump(reg);
    // The quotes belong to the search: a bare k could match some other part of the text, while a
    // printed value would stand in quotes.
    EXPECT_EQ(text.find("\"k\""), std::string::npos);
    EXPECT_NE(text.find("Key = <redacted>"), std::string::npos);
    // A member that was never set prints as null, so a dump still tells whether it was there.
    EXPECT_NE(text.find("Sig = null"), std::string::npos);
    common::duneforge::PlayerData p;
    p.Password = "hunter2";
    EXPECT_EQ(MessagePack::dump(p).find("hunter2"), std::string::npos);
    // Token is hidden although this struct belongs to the test alone, and SKU beside it prints in
    // full.
    EXPECT_EQ(MessagePack::dump(WithToken{"purchase-token", "gems_1"}), "{Token = <redacted>, SKU = \"gems_1\"}");
    EXPECT_EQ(MessagePack::dump(WithToken{}), "{Token = null, SKU = null}");
}

TEST(CodecRules, SetUpRunsOnceAndLogsOnce) {
    // The capture has to exist before Initialize() runs, or the line it logs would be missed.
    LogCapture log;
    // The registration lasts for the whole process, so another test may already have triggered it.
    // The expected number of log lines depends on that.
    const bool before = MessegePackResolver::serializerRegistered();
    MessegePackResolver::Initialize();
    // The second call must neither fail nor log again.
    MessegePackResolver::Initialize();
    EXPECT_TRUE(MessegePackResolver::serializerRegistered());
    const auto registered = std::count(log.lines.begin(), log.lines.end(), "[MessegePackResolver] serializer registered");
    // The result is one line if this test did the registration and none if it was done before. Two
    // would mean that the second call repeated the work.
    EXPECT_EQ(registered, before ? 0 : 1);
}
