#include "data/Encryption.h"

#include "data/Base64.h"
#include "data/StorageKeys.h"
#include "platform/store/PreferenceStore.h"

#include <nettle/sha2.h>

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
    guid[8] = static_cast<uint8_t>((guid[8] & 0x3F) | 0x80);
    return Base64::encode(guid);
}

std::string Encryption::installId() {
    auto& store = platform::PreferenceStore::current();
    if (!store.hasKey(StorageKeys::installId)) {
        store.setString(StorageKeys::installId, newInstallId());
        store.flush();
    }
    return store.getString(StorageKeys::installId);
}

const Blowfish& Encryption::blowFish() {
    CipherCache& c = cache();
    const std::string id = installId();
    if (!c.cipher || c.installId != id) {
        std::array<uint8_t, SHA256_DIGEST_SIZE> key{};
        sha256_ctx sha;
        sha256_init(&sha);
        sha256_update(&sha, id.size(), reinterpret_cast<const uint8_t*>(id.data()));
        sha256_digest(&sha, key.size(), key.data());
        c.cipher = std::make_unique<Blowfish>(key);
        c.installId = id;
    }
    return *c.cipher;
}

std::string Encryption::Encrypt(const std::string& str) {
    std::vector<uint8_t> bytes = GetUTF8Bytes(str);
    const size_t pad = (Blowfish::BlockSize - bytes.size() % Blowfish::BlockSize) % Blowfish::BlockSize;
    bytes.resize(bytes.size() + pad, 0);
    blowFish().encipher(bytes);
    bytes.push_back(static_cast<uint8_t>(pad));
    return Base64::encode(bytes);
}

std::optional<std::string> Encryption::Decrypt(const std::string& str) {
    auto bytes = Base64::decode(str);
    if (!bytes || bytes->empty()) return std::nullopt;
    const uint8_t pad = bytes->back();
    bytes->pop_back();
    if (bytes->size() % Blowfish::BlockSize != 0 || pad >= Blowfish::BlockSize || pad > bytes->size()) {
        return std::nullopt;
    }
    blowFish().decipher(*bytes);
    bytes->resize(bytes->size() - pad);
    if (!isValidUTF8(*bytes)) return std::nullopt;
    return GetUTF8String(*bytes);
}

std::vector<uint8_t> Encryption::GetUTF8Bytes(const std::string& str) { return {str.begin(), str.end()}; }

std::string Encryption::GetUTF8String(std::span<const uint8_t> data) { return {data.begin(), data.end()}; }

bool Encryption::isValidUTF8(std::span<const uint8_t> data) {
    size_t i = 0;
    while (i < data.size()) {
        const uint8_t lead = data[i];
        size_t extra = 0;
        uint32_t cp = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return false;
        }
        if (i + extra >= data.size()) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((data[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (data[i + k] & 0x3F);
        }
        static constexpr uint32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}
