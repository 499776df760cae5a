/*
 * Seals text for the preference store and opens it again with a Blowfish cipher whose key comes
 * from the store's install id. Encrypt and Decrypt both get the cipher from blowFish, which
 * fetches or creates the id on each call and reuses one cached cipher while the id stays the same.
 */
#include "data/Encryption.h"

#include "data/Base64.h"
#include "data/StorageKeys.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/Utf8.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <array>
#include <memory>
#include <random>

namespace {

struct CipherCache {
    std::string installId;
    std::unique_ptr<Blowfish> cipher;
};

CipherCache& cache() {
    static CipherCache c;
    return c;
}

} // namespace

std::string Encryption::newInstallId() {
    std::random_device device;
    std::array<uint8_t, 16> guid{};
    for (size_t i = 0; i < guid.size(); i += 4) {
        const uint32_t r = device();
        for (size_t j = 0; j < 4; ++j) guid[i + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    // Version 4 and the standard variant, at their places in the GUID's byte form.
    guid[7] = static_cast<uint8_t>((guid[7] & 0x0F) | 0x40);
    // Keeps the low six random bits and forces the top two to 10, so 0xFF becomes 0xBF.
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
    return Base64::encode(guid);
}

std::string Encryption::installId() {
    auto& store = platform::PreferenceStore::current();
    // An entry that is not a string, or is empty, is no usable id: it is replaced like a missing one.
    std::string id = store.getString(StorageKeys::installId);
    if (id.empty()) {
        id = newInstallId();
        store.setString(StorageKeys::installId, id);
        // Saved at once, because values sealed under this id need the same id to be opened later.
        store.flush();
    }
    return id;
}

const Blowfish& Encryption::blowFish() {
    CipherCache& c = cache();
    const std::string id = installId();
    if (!c.cipher || c.installId != id) {
        std::array<uint8_t, SHA256_DIGEST_SIZE> key{};
        sha256_ctx sha;
        sha256_init(&sha);
        // The id's Base64 text is hashed as stored, not the 16 bytes it stands for; changing this
        // would change the key.
        sha256_update(&sha, id.size(), reinterpret_cast<const uint8_t*>(id.data()));
        sha256_digest(&sha, key.size(), key.data());
        // Replacing the cipher destroys the old one, so a reference returned earlier must not be
        // kept across an id change.
        c.cipher = std::make_unique<Blowfish>(key);
        c.installId = id;
    }
    return *c.cipher;
}

std::string Encryption::Encrypt(const std::string& str) {
    std::vector<uint8_t> bytes = GetUTF8Bytes(str);
    // The outer remainder turns a full block of padding into none: 5 bytes get a pad of 3, 16
    // bytes get 0.
    const size_t pad = (Blowfish::BlockSize - bytes.size() % Blowfish::BlockSize) % Blowfish::BlockSize;
    bytes.resize(bytes.size() + pad, 0);
    blowFish().encipher(bytes);
    // Added after enciphering, so the count stays readable and 5 bytes of text become 9 before
    // Base64.
    bytes.push_back(static_cast<uint8_t>(pad));
    return Base64::encode(bytes);
}

std::optional<std::string> Encryption::Decrypt(const std::string& str) {
    auto bytes = Base64::decode(str);
    if (!bytes || bytes->empty()) return std::nullopt;
    const uint8_t pad = bytes->back();
    bytes->pop_back();
    // The last test matters when no blocks remain: a pad above 0 would then put the start of the
    // padding before the buffer.
    if (bytes->size() % Blowfish::BlockSize != 0 || pad >= Blowfish::BlockSize || pad > bytes->size()) {
        return std::nullopt;
    }
    blowFish().decipher(*bytes);
    // The writer pads with zero bytes only; anything else there means another key (or damage).
    const auto padding = bytes->end() - pad;
    if (std::any_of(padding, bytes->end(), [](uint8_t b) { return b != 0; })) return std::nullopt;
    bytes->erase(padding, bytes->end());
    std::string text = GetUTF8String(*bytes);
    if (!platform::Utf8::isValid(text)) return std::nullopt;
    return text;
}

std::vector<uint8_t> Encryption::GetUTF8Bytes(const std::string& str) { return {str.begin(), str.end()}; }

std::string Encryption::GetUTF8String(std::span<const uint8_t> data) { return {data.begin(), data.end()}; }
