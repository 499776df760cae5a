// Untrusted frame bodies: mutated and truncated copies of valid ones only ever give a message, nothing, or
// a codec error.
#include "AllocationTracker.h"
#include "SampleMessages.h"
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/SerializationError.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <random>
#include <utility>

using MessagePack::CodecErrorKind;
using MessagePack::MessageSerializer;
using MessagePack::SerializationError;

namespace {

constexpr int Iterations = 100'000;
constexpr std::uint32_t Seed = 0x5eed'4u;

// Format bytes that start containers, strings, extensions and wide numbers: the interesting places to lie.
constexpr std::array<std::uint8_t, 20> Interesting = {0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc7, 0xca, 0xcb, 0xcf, 0xd2,
                                                      0xd3, 0xd7, 0xd9, 0xdb, 0xdc, 0xdd, 0xde, 0xdf, 0xff, 0x7f};

std::vector<std::uint8_t> mutate(const std::vector<std::vector<std::uint8_t>>& seeds, std::mt19937& rng) {
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::vector<std::uint8_t> frame = seeds[pick(seeds.size())];
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !frame.empty(); ++e) {
        const std::size_t at = pick(frame.size());
        switch (pick(7)) {
        case 0: frame.resize(at); break;                                                  // truncate
        case 1: frame[at] ^= static_cast<std::uint8_t>(1u << pick(8)); break;            // flip a bit
        case 2: frame[at] = static_cast<std::uint8_t>(pick(256)); break;                 // random byte
        case 3: frame[at] = Interesting[pick(Interesting.size())]; break;                 // a lying header
        case 4: frame.insert(frame.begin() + static_cast<std::ptrdiff_t>(at), Interesting[pick(Interesting.size())]); break;
        case 5:                                                                           // a huge count
            for (std::size_t i = at + 1; i < std::min(frame.size(), at + 5); ++i) frame[i] = 0xff;
            break;
        default: {                                                                        // splice another seed
            const auto& other = seeds[pick(seeds.size())];
            const std::size_t from = pick(other.size());
            frame.resize(at);
            frame.insert(frame.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        }
        }
    }
    return frame;
}

} // namespace

TEST(DecoderRobustness, MutatedAndTruncatedFramesGiveOnlyCodecErrors) {
    const auto seeds = wiretest::sampleBodies();
    std::mt19937 rng(Seed);
    int decoded = 0;
    int nothing = 0;
    std::map<CodecErrorKind, int> errors;
    for (int i = 0; i < Iterations; ++i) {
        const auto frame = mutate(seeds, rng);
        try {
            const wiretest::PeakAllocation peak;
            auto message = MessageSerializer::deserialize(frame);
            ASSERT_LE(peak.bytes(), MessagePack::Reader::MaxDecodedBytes) << wiretest::hex(frame);
            if (!message) {
                ++nothing;
                continue;
            }
            ++decoded;
            // Whatever decodes encodes again, to bytes that decode.
            const auto again = MessageSerializer::reencode(*message);
            EXPECT_NE(MessageSerializer::deserialize(again), nullptr);
            MessageSerializer::dump(message.get());
        } catch (const SerializationError& e) {
            ++errors[e.innerKind()];
        }
    }
    EXPECT_GT(decoded, 0);
    EXPECT_GT(nothing, 0);
    for (auto kind : {CodecErrorKind::EndOfData, CodecErrorKind::Format, CodecErrorKind::Overflow,
                      CodecErrorKind::InvalidUnion})
        EXPECT_GT(errors[kind], 0) << static_cast<int>(kind);
}

TEST(DecoderRobustness, HostileShapesFailCleanly) {
    struct Case {
        std::vector<std::uint8_t> body;
        CodecErrorKind kind;
    };
    // An AuthenticationRes whose FoundedRegisteredAccount holds ten million empty PlayerData: a frame within
    // the peer's size limit whose one-byte elements would take gigabytes as records.
    std::vector<std::uint8_t> emptyRecords = wiretest::bytes("92 06 94 c3 c0 dd 00 98 96 80");
    emptyRecords.resize(emptyRecords.size() + 10'000'000, 0x90);
    emptyRecords.push_back(0xc0);
    std::vector<std::uint8_t> deepSkipped = {0x92, 0xcc, 0xb7};
    for (int i = 0; i < 100'000; ++i) deepSkipped.push_back(0x91);
    deepSkipped.push_back(0xc0);
    const Case cases[] = {
        {wiretest::bytes("92 15 93 00 00 dd ff ff ff ff"), CodecErrorKind::EndOfData},  // 4 billion tank states
        {wiretest::bytes("92 0c 96 c0 c0 df ff ff ff ff"), CodecErrorKind::EndOfData},  // 4 billion weapons
        {wiretest::bytes("92 0c 96 db ff ff ff ff 41"), CodecErrorKind::EndOfData},     // a 4 GB string
        {wiretest::bytes("92 04 97 93 c0 c0 c0 c0 c6 ff ff ff ff"), CodecErrorKind::EndOfData},
        {wiretest::bytes("92 cc b7 dd ff ff ff ff"), CodecErrorKind::EndOfData},        // skipped, but still too big
        {std::move(emptyRecords), CodecErrorKind::Memory},
        {wiretest::bytes("92 15 93 00 00 91 95 01 ca 00 00 00 00 ca 00 00 00 00 92 a1 31 c0"), CodecErrorKind::Format},
    };
    for (const auto& c : cases) {
        try {
            MessageSerializer::deserialize(c.body);
            ADD_FAILURE() << wiretest::hex(c.body).substr(0, 40);
        } catch (const SerializationError& e) {
            EXPECT_EQ(e.innerKind(), c.kind) << e.innerText();
        }
    }
    // A value under an unknown key is skipped without recursion however deep it is.
    EXPECT_EQ(MessageSerializer::deserialize(deepSkipped), nullptr);
}

// Bodies within the peer's frame limit whose every element is as small as the wire allows: whether they decode
// or fail, the decoder never holds more than its budget.
TEST(DecoderRobustness, CraftedBodiesStayWithinTheMemoryBudget) {
    auto repeated = [](std::string_view head, std::string_view element, std::size_t count) {
        std::vector<std::uint8_t> body = wiretest::bytes(head);
        const auto one = wiretest::bytes(element);
        for (std::size_t i = 0; i < count; ++i) body.insert(body.end(), one.begin(), one.end());
        return body;
    };
    auto withCount = [](std::string_view head, std::uint32_t count) {
        return fmt::format("{} {:02x} {:02x} {:02x} {:02x}", head, count >> 24, (count >> 16) & 0xff, (count >> 8) & 0xff,
                           count & 0xff);
    };
    struct Case {
        std::vector<std::uint8_t> body;
        std::optional<CodecErrorKind> error;
    };
    const Case cases[] = {
        // An AuthenticationRes with 262,145 empty accounts: a list that a growing vector would double past
        // the budget.
        {repeated("92 d2 00 00 00 06 93 c2 c0 dd 00 04 00 01", "90", 262'145), std::nullopt},
        // Ten million empty accounts: more than the budget allows at all.
        {repeated(withCount("92 06 93 c2 c0 dd", 10'000'000), "90", 10'000'000), CodecErrorKind::Memory},
        // A LoginRes whose ABGroup holds half a million entries with keys too long for the string object (the
        // same key each time: the duplicate is found once the whole map is read).
        {repeated(withCount("92 04 97 93 c0 c0 c0 c0 c0 c0 c0 c0 df", 500'000),
                  "b0 30 31 32 33 34 35 36 37 38 39 61 62 63 64 65 66 c0", 500'000),
         CodecErrorKind::DuplicateKey},
        // A ReconnectRes with a million turns of one empty ground cut each: a small list per map entry.
        {repeated(withCount("92 25 93 df", 1'000'000), "d2 00 00 00 01 91 90", 1'000'000), CodecErrorKind::Memory},
    };
    for (const auto& c : cases) {
        const std::string head = wiretest::hex(c.body).substr(0, 60);
        const wiretest::PeakAllocation peak;
        std::optional<CodecErrorKind> error;
        try {
            EXPECT_NE(MessageSerializer::deserialize(c.body), nullptr);
        } catch (const SerializationError& e) {
            error = e.innerKind();
        }
        EXPECT_EQ(error, c.error) << head;
        EXPECT_LE(peak.bytes(), MessagePack::Reader::MaxDecodedBytes) << head;
    }
}
