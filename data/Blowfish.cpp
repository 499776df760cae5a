#include "data/Blowfish.h"

#include <nettle/blowfish.h>

#include <cassert>

Blowfish::Blowfish(std::span<const uint8_t> key) : ctx_(std::make_unique<blowfish_ctx>()) {
    // The result only flags the rare weak keys (repeated S-box entries); the schedule is built all
    // the same, and refusing such a key would lose every value sealed under it.
    static_cast<void>(blowfish_set_key(ctx_.get(), key.size(), key.data()));
}

Blowfish::~Blowfish() = default;

void Blowfish::encipher(std::span<uint8_t> blocks) const {
    assert(blocks.size() % BlockSize == 0);
    blowfish_encrypt(ctx_.get(), blocks.size(), blocks.data(), blocks.data());
}

void Blowfish::decipher(std::span<uint8_t> blocks) const {
    assert(blocks.size() % BlockSize == 0);
    blowfish_decrypt(ctx_.get(), blocks.size(), blocks.data(), blocks.data());
}
