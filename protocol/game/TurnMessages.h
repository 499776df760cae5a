/*
 * Represents the traffic of a battle's turns as plain data classes with public members, memberwise
 * comparison and a compile-time field table. The same records recur in several messages: tank
 * states come with the opening information, turn changes, shot reports and ground-cut exchanges,
 * and cuts come with the last two. Each table numbers its class's members from 0 in declaration
 * order, but a field shared by two messages need not have the same index in both. Lists and their
 * entries can be absent independently, and nothing here checks for that.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/BattleRecords.h"

#include <cstdint>
#include <optional>
#include <vector>

// The turn cycle of a battle: the ready signal and the shared screen width, turn changes, tank moves, shots,
// end-of-shot reports and the periodic exchange of ground cuts.

namespace common::duneforge {

class GameplayIsReadyArgs : public Pelto::Common::Message {
public:
    // An absent size is distinct from a present one of zero by zero, so test it before reading a
    // component.
    std::optional<GameVector2> screenSize;

    bool operator==(const GameplayIsReadyArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("screenSize", &GameplayIsReadyArgs::screenSize));
    }
};

class GameplayOtherInfo : public Pelto::Common::Message {
public:
    // The full namespace is needed because the member has its type's name. The tank state type
    // below has no such clash and is written short.
    std::optional<std::vector<std::optional<common::duneforge::DamageDoubler>>> DamageDoubler;
    std::optional<std::vector<std::optional<common::duneforge::InGameLootbox>>> InGameLootbox;
    // Only the width is carried, as a plain float. Unlike the optional size in
    // GameplayIsReadyArgs, an unset width can't be told from 0.
    float screenSizeX = 0;
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStates;

    bool operator==(const GameplayOtherInfo&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using G = GameplayOtherInfo;
        return fields(field<0>("DamageDoubler", &G::DamageDoubler), field<1>("InGameLootbox", &G::InGameLootbox),
                      field<2>("screenSizeX", &G::screenSizeX), field<3>("TankStates", &G::TankStates));
    }
};

// A default-built message has Turn 0, which is neither side, so Turn must be set before sending.
// Turn -1 with TurnNumber 9 means the left list begins with nine turns left.
class TurnChanged : public Pelto::Common::Message {
public:
    // The side whose turn begins: -1 the room's left list, +1 its right list.
    std::int32_t Turn = 0;
    // The turns left.
    std::int32_t TurnNumber = 0;
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStates;

    bool operator==(const TurnChanged&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Turn", &TurnChanged::Turn), field<1>("TurnNumber", &TurnChanged::TurnNumber),
                      field<2>("TankStates", &TurnChanged::TankStates));
    }
};

// TankMoved repeats the first three fields at the same indexes and leaves out IsBot. A change to
// the shared fields has to be made in both classes to keep them aligned.
class MoveTankArgs : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    // Position can be absent while Rotation can't: a rotation of 0 may be a real value or just the
    // default.
    std::optional<GameVector2> Position;
    float Rotation = 0;
    bool IsBot = false;

    bool operator==(const MoveTankArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &MoveTankArgs::PlayerID), field<1>("Position", &MoveTankArgs::Position),
                      field<2>("Rotation", &MoveTankArgs::Rotation), field<3>("IsBot", &MoveTankArgs::IsBot));
    }
};

// Carries no data of its own, so a sender learns the move's values from TankMoved or from its own
// request, not from this reply.
class MoveTankRes : public Pelto::Common::Message {
public:
    bool operator==(const MoveTankRes&) const = default;
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class TankMoved : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;
    std::optional<GameVector2> Position;
    float Rotation = 0;

    bool operator==(const TankMoved&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &TankMoved::PlayerID), field<1>("Position", &TankMoved::Position),
                      field<2>("Rotation", &TankMoved::Rotation));
    }
};

// Names no player or tank, unlike MoveTankArgs, so the receiver has to work out the shooter by
// other means.
class ShootArgs : public Pelto::Common::Message {
public:
    std::int32_t Weapon = 0;
    // Angle and Power are plain floats with no range enforced here; a reader that needs limits has
    // to apply them.
    float Angle = 0;
    float Power = 0;
    std::optional<GameVector2> Position;
    float Rotation = 0;

    bool operator==(const ShootArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Weapon", &ShootArgs::Weapon), field<1>("Angle", &ShootArgs::Angle),
                      field<2>("Power", &ShootArgs::Power), field<3>("Position", &ShootArgs::Position),
                      field<4>("Rotation", &ShootArgs::Rotation));
    }
};

class Shot : public Pelto::Common::Message {
public:
    // A list lets one message report several shots together. An entry may be absent, so the list's
    // size is not a count of usable shots.
    std::optional<std::vector<std::optional<PlayerShot>>> shoots;

    bool operator==(const Shot&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("shoots", &Shot::shoots));
    }
};

// TurnNumber is index 2 here, after the tank states, but index 1 in the two broadcast messages,
// where the states follow it. Code that reads by index must not treat the layouts as alike.
class ShotIsFinishedArgs : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Destruction>>> Destructions;
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStates;
    std::int32_t TurnNumber = 0;
    std::int32_t TankID = 0;

    bool operator==(const ShotIsFinishedArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using S = ShotIsFinishedArgs;
        return fields(field<0>("Destructions", &S::Destructions), field<1>("TankStates", &S::TankStates),
                      field<2>("TurnNumber", &S::TurnNumber), field<3>("TankID", &S::TankID));
    }
};

class BroadcastDestructionsArgs : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Destruction>>> Destructions;
    // Never set by the client: always 0.
    std::int32_t TurnNumber = 0;
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStateWithPosAndRots;

    bool operator==(const BroadcastDestructionsArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using B = BroadcastDestructionsArgs;
        return fields(field<0>("Destructions", &B::Destructions), field<1>("TurnNumber", &B::TurnNumber),
                      field<2>("TankStateWithPosAndRots", &B::TankStateWithPosAndRots));
    }
};

// Has the same fields and indexes as BroadcastDestructionsArgs but is a separate type, so neither
// converts to the other; passing one on as the other takes a copy of each member.
class BroadcastDestructions : public Pelto::Common::Message {
public:
    std::optional<std::vector<std::optional<Destruction>>> Destructions;
    std::int32_t TurnNumber = 0;
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStateWithPosAndRots;

    bool operator==(const BroadcastDestructions&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using B = BroadcastDestructions;
        return fields(field<0>("Destructions", &B::Destructions), field<1>("TurnNumber", &B::TurnNumber),
                      field<2>("TankStateWithPosAndRots", &B::TankStateWithPosAndRots));
    }
};

} // namespace common::duneforge
