/*
 * Converts between bytes and Base64 text with Nettle, sizing each buffer before the call.
 */
#include "data/Base64.h"

#include <nettle/base64.h>

std::string Base64::encode(std::span<const uint8_t> bytes) {
    std::string text(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
    base64_encode_raw(text.data(), bytes.size(), bytes.data());
    return text;
}

std::optional<std::vector<uint8_t>> Base64::decode(const std::string& text) {
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    std::vector<uint8_t> bytes(BASE64_DECODE_LENGTH(text.size()));
    size_t length = bytes.size();
    if (!base64_decode_update(&ctx, &length, bytes.data(), text.size(), text.data())) return std::nullopt;
    // Fails when the text stops inside a group, such as "QUI" without its closing "=".
    if (!base64_decode_final(&ctx)) return std::nullopt;
    // The buffer was sized for the longest possible result; length now holds the bytes really
    // written.
    bytes.resize(length);
    return bytes;
}
