#pragma once

#include "protocol/formatters/Codec.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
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

// n nil bytes, for long keyed arrays.
inline std::string nils(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " c0";
    return out;
}

} // namespace wiretest
