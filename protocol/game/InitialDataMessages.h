/*
 * Defines messages as plain data: public members, a defaulted comparison and a static table tying
 * a slot number and a name to a member pointer. The tables are constexpr and need no instance, so
 * generic code can walk a message by type alone. A new member joins the comparison by itself, but
 * it enters the table only once wireFields lists it.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/Message.h"
#include "protocol/game/BattleRecords.h"
#include "protocol/game/PlayerData.h"
#include "protocol/game/PlayerRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The account snapshot after login, the reconnection into a running battle, and the server's session pushes.

namespace common::duneforge {

class GetInitialDataArgs : public Pelto::Common::Message {
public:
    // With no members here, equality rests on the Message base, which the defaulted operator
    // compares too.
    bool operator==(const GetInitialDataArgs&) const = default;
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetInitialDataRes : public Pelto::Common::Message {
public:
    // The whole game configuration as one JSON text.
    std::optional<std::string> GameDetails;
    // Inside this class the name PlayerData means this member and hides the type; the value is the
    // full account record.
    std::optional<FullPlayerData> PlayerData;
    std::optional<MessagePack::OrderedMap<std::int32_t, std::int32_t>> Weapons;
    // Elements are plain enum values, so they need no empty check: 0 is INSTAGRAM, 1 is TELEGRAM.
    std::optional<std::vector<SocialType>> TakenSocialPrizes;
    std::optional<std::vector<std::int32_t>> PlayerBoughtAvatars;
    // Both the list and each entry can be empty, so check twice before reading a tank.
    std::optional<std::vector<std::optional<PlayerTankData>>> PlayerTanksData;

    bool operator==(const GetInitialDataRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using G = GetInitialDataRes;
        return fields(field<0>("GameDetails", &G::GameDetails), field<1>("PlayerData", &G::PlayerData),
                      field<2>("Weapons", &G::Weapons), field<3>("TakenSocialPrizes", &G::TakenSocialPrizes),
                      field<4>("PlayerBoughtAvatars", &G::PlayerBoughtAvatars),
                      field<5>("PlayerTanksData", &G::PlayerTanksData));
    }
};

class ReconnectArgs : public Pelto::Common::Message {
public:
    std::int32_t PlayerID = 0;

    bool operator==(const ReconnectArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("PlayerID", &ReconnectArgs::PlayerID));
    }
};

class ReconnectRes : public Pelto::Common::Message {
public:
    // Turn number -> the ground cuts of that turn.
    std::optional<MessagePack::OrderedMap<std::int32_t, std::optional<std::vector<std::optional<Destruction>>>>> Destructions;
    // An absent list and an empty one are different values and compare unequal.
    std::optional<std::vector<std::optional<TankStateWithPosAndRot>>> TankStateWithPosAndRots;
    // Starts false, so a response left unfilled does not read as success.
    bool result = false;

    bool operator==(const ReconnectRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        // Slot numbers, not declaration order, fix the layout; renumbering one changes the wire
        // format.
        return fields(field<0>("Destructions", &ReconnectRes::Destructions),
                      field<1>("TankStateWithPosAndRots", &ReconnectRes::TankStateWithPosAndRots),
                      field<2>("result", &ReconnectRes::result));
    }
};

class ForceLogout : public Pelto::Common::Message {
public:
    // Hides the inherited class name Message within this class, hence the base type needs its
    // qualified name here.
    std::optional<std::string> Message;

    bool operator==(const ForceLogout&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Message", &ForceLogout::Message));
    }
};

class BackendLog : public Pelto::Common::Message {
public:
    std::optional<std::string> Message;

    bool operator==(const BackendLog&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Message", &BackendLog::Message));
    }
};

} // namespace common::duneforge
