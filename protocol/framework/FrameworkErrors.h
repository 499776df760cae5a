/*
 * Builds the error kinds as thin classes over one base, so that code can handle the shared text
 * and code without knowing the kind. A kind with data of its own passes the base's field table to
 * extend() and adds its members from key 2 on; a kind without any inherits the base's wireFields()
 * unchanged. Several kinds therefore have identical tables, and the fields alone do not tell them
 * apart: the union has to say which one it is.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/BaseErrorMessage.h"
#include "protocol/framework/BattleResultRecords.h"
#include "protocol/framework/ClanRecords.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

// The framework's error kinds: the members of the BaseErrorMessage union. Each writes the base's `Message`
// and `Code` at keys 0 and 1. No message of the game carries one, so none ever arrives.

namespace Pelto::Common {

// Zero is a real status, so a FriendListStatus{} reads as YourListIsFull.
enum class FriendListStatus : std::int32_t { YourListIsFull = 0, FriendsListIsFull = 1 };

class AuthorizationError : public Pelto::Common::BaseErrorMessage {
public:
    // The defaulted comparison covers the base part too, so two errors are equal when their
    // inherited members are equal.
    bool operator==(const AuthorizationError&) const = default;
};

class BanError : public Pelto::Common::BaseErrorMessage {
public:
    std::uint64_t Till = 0;
    std::optional<std::string> Reason;

    bool operator==(const BanError&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = BanError;
        // Keys 0 and 1 come from the base table, so Till takes 2 and Reason 3. A further key in
        // the base would collide with these and with the other kinds that start at 2.
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("Till", &T::Till),
                      field<3>("Reason", &T::Reason));
    }
};

class ClanErrorMessage : public Pelto::Common::BaseErrorMessage {
public:
    // Qualified because the member hides the enum of the same name inside this class. Its default
    // is ClanClosed, not UnknownError.
    Pelto::Common::ClanErrorCode ClanErrorCode{};

    bool operator==(const ClanErrorMessage&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ClanErrorMessage;
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("ClanErrorCode", &T::ClanErrorCode));
    }
};

class ErrorMessage : public Pelto::Common::BaseErrorMessage {
public:
    bool operator==(const ErrorMessage&) const = default;
};

class FriendListErrorMessage : public Pelto::Common::BaseErrorMessage {
public:
    Pelto::Common::FriendListStatus Status{};

    bool operator==(const FriendListErrorMessage&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendListErrorMessage;
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("Status", &T::Status));
    }
};

class FriendRequestErrorMessage : public Pelto::Common::BaseErrorMessage {
public:
    Pelto::Common::FriendRelationType Relation{};

    bool operator==(const FriendRequestErrorMessage&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = FriendRequestErrorMessage;
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("Relation", &T::Relation));
    }
};

class MaintenanceError : public Pelto::Common::BaseErrorMessage {
public:
    std::uint64_t Till = 0;

    bool operator==(const MaintenanceError&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = MaintenanceError;
        // Till has the same key and type as in BanError, but no Reason follows it.
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("Till", &T::Till));
    }
};

class ObsoleteVersionError : public Pelto::Common::BaseErrorMessage {
public:
    std::optional<std::string> UpdateUrl;

    bool operator==(const ObsoleteVersionError&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using T = ObsoleteVersionError;
        return extend(Pelto::Common::BaseErrorMessage::wireFields(), field<2>("UpdateUrl", &T::UpdateUrl));
    }
};

class ServiceUnavailableMessage : public Pelto::Common::BaseErrorMessage {
public:
    // Declared because the constructor below would otherwise suppress the implicit default one,
    // and the object could not be created empty.
    ServiceUnavailableMessage() = default;
    // Message belongs to the base, so it cannot stand in this class's initialiser list and is
    // assigned in the body. The argument is taken by value and moved, which spares a second copy
    // of the text. An empty optional leaves Message absent, and the base's code keeps its default.
    explicit ServiceUnavailableMessage(std::optional<std::string> message) { Message = std::move(message); }

    bool operator==(const ServiceUnavailableMessage&) const = default;
};

class UnknownUserError : public Pelto::Common::BaseErrorMessage {
public:
    bool operator==(const UnknownUserError&) const = default;
};

} // namespace Pelto::Common
