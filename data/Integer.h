#pragma once

#include "data/GuardedBits.h"

#include <span>
#include <string>

namespace Holmgate {

// A guarded 32-bit integer: the number is kept only in scrambled form, so a memory search for a
// player's coins or a shell's damage finds nothing. Converts implicitly to and from int; compare
// and compute on the plain numbers. Never serialised: messages and snapshots carry the plain int.
class Integer {
public:
    Integer() : Integer(0) {}
    Integer(int Value) { this->Value(Value); } // NOLINT: implicit by design

    operator int() const { return Value(); } // NOLINT: implicit by design
    int Value() const { return static_cast<int>(GuardedBits::decode(data)); }
    std::string ToString() const { return std::to_string(Value()); }

    // The scrambled bytes, for diagnostics.
    std::span<const uint8_t, 4> storedBytes() const { return data; }

private:
    void Value(int value) { data = GuardedBits::encode(static_cast<uint32_t>(value)); }

    GuardedBits::Bytes data;
};

} // namespace Holmgate
