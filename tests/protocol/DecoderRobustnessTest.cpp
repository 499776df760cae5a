// Untrusted frame bodies: mutated and truncated copies of valid ones only ever give a message, nothing, or
// a codec error.
#include "SampleMessages.h"
#include "WireTestSupport.h"

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/SerializationError.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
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
            auto message = MessageSerializer::deserialize(frame);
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
