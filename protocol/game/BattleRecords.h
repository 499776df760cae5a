#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/Message.h"
#include "protocol/game/GameVector2.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

// The records that battle messages carry: ground cuts, tank states, shots, bot plans and the wire form of
// the two in-battle pickups.

namespace common::duneforge {

// A cut in the ground: its centre and its width and height.
struct Destruction {
    std::optional<GameVector2> Position;
    std::optional<GameVector2> Size;

    bool operator==(const Destruction&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Position", &Destruction::Position), field<1>("Size", &Destruction::Size));
    }
};

struct TankState {
    std::int32_t PlayerID = 0;
    float Health = 0;
    float Armor = 0;

    bool operator==(const TankState&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &TankState::PlayerID), field<1>("Health", &TankState::Health),
                      field<2>("Armor", &TankState::Armor));
    }
};

// A tank's state with its place and its rotation in degrees.
struct TankStateWithPosAndRot : TankState {
    std::optional<GameVector2> Position;
    float Rotation = 0;

    bool operator==(const TankStateWithPosAndRot&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TankStateWithPosAndRot;
        return fields(field<0>("PlayerID", &T::PlayerID), field<1>("Health", &T::Health),
                      field<2>("Armor", &T::Armor), field<3>("Position", &T::Position),
                      field<4>("Rotation", &T::Rotation));
    }
};

// One shot to replay: the shooter, the shell, angle and power, and where the shooter's tank stood.
struct PlayerShot {
    std::int32_t PlayerID = 0;
    std::int32_t Weapon = 0;
    float Angle = 0;
    float Power = 0;
    std::optional<GameVector2> Position;
    float Rotation = 0;

    bool operator==(const PlayerShot&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &PlayerShot::PlayerID), field<1>("Weapon", &PlayerShot::Weapon),
                      field<2>("Angle", &PlayerShot::Angle), field<3>("Power", &PlayerShot::Power),
                      field<4>("Position", &PlayerShot::Position), field<5>("Rotation", &PlayerShot::Rotation));
    }
};

// A realtime bot's driving plan: MovesTime[i] seconds towards MovesSide[i] (-1 left, +1 right).
struct RealtimeBotMoveHelper {
    std::int32_t BotId = 0;
    std::optional<std::vector<std::int32_t>> MovesSide;
    std::optional<std::vector<std::int32_t>> MovesTime;

    bool operator==(const RealtimeBotMoveHelper&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("BotId", &RealtimeBotMoveHelper::BotId),
                      field<1>("MovesSide", &RealtimeBotMoveHelper::MovesSide),
                      field<2>("MovesTime", &RealtimeBotMoveHelper::MovesTime));
    }
};

// The wire form of a damage doubler pickup (not the battle's pickup component of the same name).
class DamageDoubler : public Pelto::Common::Message {
public:
    std::optional<GameVector2> Position;
    std::int32_t Turn = 0;

    bool operator==(const DamageDoubler&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Position", &DamageDoubler::Position), field<1>("Turn", &DamageDoubler::Turn));
    }
};

// The wire form of an in-battle loot box (not the battle's pickup component of the same name).
class InGameLootbox : public Pelto::Common::Message {
public:
    std::optional<GameVector2> Position;
    std::optional<MessagePack::OrderedMap<std::int32_t, std::optional<Lootbox>>> Lootboxes;
    std::int32_t Turn = 0;

    bool operator==(const InGameLootbox&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Position", &InGameLootbox::Position),
                      field<1>("Lootboxes", &InGameLootbox::Lootboxes), field<2>("Turn", &InGameLootbox::Turn));
    }
};

} // namespace common::duneforge
