#pragma once

#include "data/GuardedBits.h"

#include <bit>
#include <span>
#include <string>

namespace Holmgate {

// A guarded 32-bit float, kept like `Integer`: only the scrambled bit pattern is stored.
class Float {
public:
    Float() : Float(0.0f) {}
    Float(float Value) { this->Value(Value); } // NOLINT: implicit by design

    operator float() const { return Value(); } // NOLINT: implicit by design
    float Value() const { return std::bit_cast<float>(GuardedBits::decode(data)); }
    // The shortest decimal text that reads back as the same float ("20", "1.5", "-0.1").
    std::string ToString() const;

    // The scrambled bytes, for diagnostics.
    std::span<const uint8_t, 4> storedBytes() const { return data; }

private:
    void Value(float value) { data = GuardedBits::encode(std::bit_cast<uint32_t>(value)); }

    GuardedBits::Bytes data;
};

} // namespace Holmgate
