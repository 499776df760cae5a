/*
 * Parses hex colour text two digits at a time, giving nothing on a wrong length or character.
 */
#include "platform/render/Color.h"

namespace platform {

std::optional<Color> Color::fromHex(std::string_view hex) {
    if (hex.empty() || hex.front() != '#' || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
    // Alpha stays 1 when the text has no fourth pair.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 1, c = 0; i < hex.size(); i += 2, ++c) {
        int value = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = hex[k];
            int digit;
            if (ch >= '0' && ch <= '9') digit = ch - '0';
            else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
            else return std::nullopt;
            // For "80": 0 * 16 + 8 = 8, then 8 * 16 + 0 = 128, stored as about 0.502.
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace platform
