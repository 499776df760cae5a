#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct blowfish_ctx;

// Blowfish in ECB mode with the standard key schedule: every 8-byte block on its own, each block's
// two 32-bit halves read and written big-endian.
class Blowfish {
public:
    static constexpr size_t BlockSize = 8;

    // A key of 8 to 56 bytes.
    explicit Blowfish(std::span<const uint8_t> key);
    ~Blowfish();
    Blowfish(const Blowfish&) = delete;
    Blowfish& operator=(const Blowfish&) = delete;

    // In place; the length must be a multiple of BlockSize.
    void encipher(std::span<uint8_t> blocks) const;
    void decipher(std::span<uint8_t> blocks) const;

private:
    std::unique_ptr<blowfish_ctx> ctx_;
};
