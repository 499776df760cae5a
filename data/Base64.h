#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Standard Base64 (the "+/" alphabet with "=" padding).
class Base64 {
public:
    static std::string encode(std::span<const uint8_t> bytes);
    // Nothing for text that is not whole, padded Base64 (white space is skipped).
    static std::optional<std::vector<uint8_t>> decode(const std::string& text);
};
