/*
 * Carries the state of a two-player team, the requests that change it and a tournament's list of
 * opponents. TeamInformation is a plain record that travels inside TeamNotif, while the classes
 * derived from Message are messages in their own right. Members without a value start at zero,
 * false or absent, and for several enumerations zero is a meaningful choice, so senders should set
 * them explicitly.
 */
#pragma once

#include "platform/core/DateTime.h"
#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BattleModes.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's team (a creator and a teammate with their readiness) and tournament messages.

namespace Pelto::Common {

// ImReady is zero, so a default-built TeamAction already says the player is ready.
enum class ActionType : std::int32_t { ImReady = 0, ImNotReady = 1, LeaveTeam = 2 };

// Readiness is told by who is ready: 4 for neither, 5 for the creator alone named, 6 for the
// teammate. The fixed underlying type can also hold numbers with no name here, so a switch needs a
// default case.
enum class PlayerBattleStateType : std::int32_t {
    None = 0,
    Battle = 1,
    Match = 2,
    InviteSent = 3,
    BothNotReady = 4,
    CreatorReady = 5,
    TeammateReady = 6,
};

struct TeamInformation {
    Pelto::Common::PlayerBattleStateType TeamStatus{};
    // Creator and Teammate are both plain 64-bit numbers that start at 0, so exchanging them would
    // compile and reverse the roles.
    std::int64_t Creator = 0;
    std::int64_t Teammate = 0;
    std::optional<std::string> ForeignHost;
    std::optional<std::string> AllyName;
    platform::DateTime CreationDate;
    std::int32_t BattleWinCountLastDay = 0;
    ::BattleType BattleType{};
    ::BattleMode BattleMode{};

    bool operator==(const TeamInformation&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TeamInformation;
        return fields(field<0>("TeamStatus", &T::TeamStatus), field<1>("Creator", &T::Creator),
                      field<2>("Teammate", &T::Teammate), field<3>("ForeignHost", &T::ForeignHost),
                      field<4>("AllyName", &T::AllyName), field<5>("CreationDate", &T::CreationDate),
                      field<6>("BattleWinCountLastDay", &T::BattleWinCountLastDay),
                      field<7>("BattleType", &T::BattleType), field<8>("BattleMode", &T::BattleMode));
    }
};

class TeamAction : public Pelto::Common::Message {
public:
    Pelto::Common::ActionType Action{};
    ::BattleMode BattleMode{};

    bool operator==(const TeamAction&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TeamAction;
        return fields(field<0>("Action", &T::Action), field<1>("BattleMode", &T::BattleMode));
    }
};

class TeamNotif : public Pelto::Common::Message {
public:
    // Can be absent, so a notification may arrive with no team; check it before reading the
    // status.
    std::optional<Pelto::Common::TeamInformation> Team;

    bool operator==(const TeamNotif&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TeamNotif;
        return fields(field<0>("Team", &T::Team));
    }
};

class TeamStatusRequest : public Pelto::Common::Message {
public:

    bool operator==(const TeamStatusRequest&) const = default;

    // Nothing to encode: the message type alone expresses the request.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class TeammateRequestArgs : public Pelto::Common::Message {
public:
    std::int64_t TeammateId = 0;

    bool operator==(const TeammateRequestArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TeammateRequestArgs;
        return fields(field<0>("TeammateId", &T::TeammateId));
    }
};

class TeammateInvitationArgs : public Pelto::Common::Message {
public:
    std::int64_t TeammateId = 0;
    // Starts false, so an answer whose Accept was never set is a refusal.
    bool Accept = false;

    bool operator==(const TeammateInvitationArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TeammateInvitationArgs;
        return fields(field<0>("TeammateId", &T::TeammateId), field<1>("Accept", &T::Accept));
    }
};

class TournamentInfoArgs : public Pelto::Common::Message {
public:

    bool operator==(const TournamentInfoArgs&) const = default;

    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class TournamentInfoRes : public Pelto::Common::Message {
public:
    // There are three cases to handle: no list, an empty list, and a list with absent entries. A
    // list with one player and one absent entry has size 2, so its size is not the number of known
    // opponents.
    std::optional<std::vector<std::optional<Pelto::Common::PlayerShortInfo>>> Opponents;

    bool operator==(const TournamentInfoRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = TournamentInfoRes;
        return fields(field<0>("Opponents", &T::Opponents));
    }
};

} // namespace Pelto::Common
