#pragma once

#include "protocol/MessageSerializer.h"
#include "protocol/formatters/Codec.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace wiretest {

// "92 ca 3f" -> {0x92, 0xca, 0x3f}; spaces are ignored.
inline std::vector<std::uint8_t> bytes(std::string_view hex) {
    std::vector<std::uint8_t> out;
    int high = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        if (high < 0) {
            high = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    return out;
}

inline std::string hex(const std::vector<std::uint8_t>& data) {
    std::string out;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i) out += ' ';
        out += fmt::format("{:02x}", data[i]);
    }
    return out;
}

template <class T>
std::string encodeHex(const T& value) {
    return hex(MessagePack::encode(value));
}

template <class T>
T decodeHex(std::string_view h) {
    const auto data = bytes(h);
    return MessagePack::decode<T>(data);
}

// The value encodes to exactly these bytes, and these bytes decode to the value.
#define EXPECT_WIRE(value, hexText)                                                                         \
    do {                                                                                                    \
        const auto& wireValue_ = (value);                                                                   \
        EXPECT_EQ(::wiretest::encodeHex(wireValue_), ::wiretest::hex(::wiretest::bytes(hexText)));          \
        EXPECT_TRUE(::wiretest::decodeHex<std::remove_cvref_t<decltype(wireValue_)>>(hexText) == wireValue_) \
            << hexText;                                                                                     \
    } while (0)

// One byte vector, both directions: what the value encodes to, the bytes given, and whether those bytes decode
// back to the value.
struct WireVector {
    std::string what;
    std::string encoded;
    std::string expected;
    bool decodesBack;
};

// The value alone, in its own encoding. A union member compares by its pointer, so a value that holds one
// decodes back when its decoding encodes to the same bytes.
template <class T>
WireVector vec(std::string what, const T& value, std::string_view hexText) {
    const T decoded = decodeHex<T>(hexText);
    return {std::move(what), encodeHex(value), hex(bytes(hexText)),
            decoded == value || encodeHex(decoded) == hex(bytes(hexText))};
}

// A member of the Message union, in its envelope as a frame body carries it.
template <class T>
WireVector frame(std::string what, const T& value, std::string_view hexText) {
    const auto data = bytes(hexText);
    const auto decoded = MessagePack::MessageSerializer::deserialize(data);
    const auto* typed = dynamic_cast<const T*>(decoded.get());
    return {std::move(what), hex(MessagePack::MessageSerializer::serialize(value)), hex(data),
            typed != nullptr && typeid(*decoded) == typeid(T) && *typed == value};
}

inline void expectVectors(std::initializer_list<WireVector> table) {
    for (const auto& v : table) {
        EXPECT_EQ(v.encoded, v.expected) << v.what;
        EXPECT_TRUE(v.decodesBack) << v.what;
    }
}

// n nil bytes, for long keyed arrays.
inline std::string nils(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " c0";
    return out;
}

} // namespace wiretest
