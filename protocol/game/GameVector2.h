#pragma once

#include "protocol/formatters/FieldTable.h"

#include <string>

namespace common::duneforge {

// A point (or a size) of the battle world on the wire.
class GameVector2 {
public:
    float x = 0;
    float y = 0;

    GameVector2() = default;
    GameVector2(float x, float y) : x(x), y(y) {}

    // "x = 1.5, y = -2"
    std::string ToString() const;

    bool operator==(const GameVector2&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("x", &GameVector2::x), field<1>("y", &GameVector2::y));
    }
};

} // namespace common::duneforge
