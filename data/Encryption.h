#pragma once

#include "data/Blowfish.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Sealing of preference values: the UTF-8 text, zero-padded to whole 8-byte blocks, enciphered with
// Blowfish (ECB) under the SHA-256 of the install id, followed by one plain byte holding the pad
// count, all as Base64. This only keeps values unreadable at a glance (the install id sits in the
// same store): never seal a secret.
class Encryption {
public:
    // The cipher of the current preference store's install id; made on first use, creating and
    // saving the id when the store has none, and made again when the store's id changes.
    static const Blowfish& blowFish();

    static std::string Encrypt(const std::string& str);
    // Nothing when `str` is not a sealed text of this install (bad Base64, no bytes, a length that
    // is not whole blocks plus the pad byte, a pad count above 7, pad bytes that are not zero, or
    // text that is not UTF-8).
    static std::optional<std::string> Decrypt(const std::string& str);

    static std::vector<uint8_t> GetUTF8Bytes(const std::string& str);
    static std::string GetUTF8String(std::span<const uint8_t> data);

    // The store's install id, created (16 random bytes of a new version-4 GUID, Base64) and
    // saved at once when missing, empty or not a string.
    static std::string installId();
    static std::string newInstallId();
};
