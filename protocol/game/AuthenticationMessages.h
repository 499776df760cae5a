/*
 * Carries the version check and three ways to log in as data classes with numbered wire tables.
 * The automatic login defines the members and the table once; the guest and old-user classes
 * inherit both and add nothing, so only the C++ type separates the three. A key changed in a base
 * class therefore changes all three logins at once.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"
#include "protocol/game/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The version check and the game's authentication of the account (automatic, as an old user, as a guest).

namespace common::duneforge {

// The underlying type is fixed, so a variable can hold a number that has no name here. Code that
// switches on it needs a branch for values such as 5.
enum class VersionStatus : std::int32_t {
    OK = 0,
    RECOMMENDED = 1,
    FORCE_UPDATE = 2,
    INVALID_VERSION = 3,
    UNDER_MAINTENANCE = 4,
};

class VersionCheckArgs : public Pelto::Common::Message {
public:
    std::int32_t Version = 0;
    std::int32_t Market = 0;

    bool operator==(const VersionCheckArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Version", &VersionCheckArgs::Version), field<1>("Market", &VersionCheckArgs::Market));
    }
};

class VersionCheckRes : public Pelto::Common::Message {
public:
    // The empty braces give 0, which is OK, so a reply whose status was never set reads as a
    // passed check.
    VersionStatus Status{};
    std::optional<std::string> Message;

    bool operator==(const VersionCheckRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Status", &VersionCheckRes::Status), field<1>("Message", &VersionCheckRes::Message));
    }
};

// One class serves all three logins, and each text is optional, so a login that has no user name
// or password leaves them null.
class AuthenticationArgs : public Pelto::Common::Message {
public:
    std::optional<std::string> DeviceID;
    std::optional<std::string> Username;
    std::optional<std::string> Password;
    std::optional<std::string> AdID;
    std::int32_t Version = 0;
    std::optional<std::string> DeviceName;
    std::optional<std::string> DeviceModel;
    std::optional<std::string> OS;
    std::int32_t Market = 0;
    std::int32_t Diameter = 0;
    std::optional<std::string> StoredData;

    bool operator==(const AuthenticationArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using A = AuthenticationArgs;
        // The member pointers belong to this class but also work on objects of the derived ones,
        // which is why those need no table of their own. A new member would take key 11, leaving 0
        // to 10 in place.
        return fields(field<0>("DeviceID", &A::DeviceID), field<1>("Username", &A::Username),
                      field<2>("Password", &A::Password), field<3>("AdID", &A::AdID), field<4>("Version", &A::Version),
                      field<5>("DeviceName", &A::DeviceName), field<6>("DeviceModel", &A::DeviceModel),
                      field<7>("OS", &A::OS), field<8>("Market", &A::Market), field<9>("Diameter", &A::Diameter),
                      field<10>("StoredData", &A::StoredData));
    }
};

// The guest button's login; the keys of AuthenticationArgs.
class AuthenticationAsGuestArgs : public AuthenticationArgs {};

// The login panel's login with user name and password; the keys of AuthenticationArgs.
class AuthenticationAsOldUserArgs : public AuthenticationArgs {};

class AuthenticationRes : public Pelto::Common::Message {
public:
    bool Result = false;
    std::optional<std::string> Message;
    // The list and each account in it can be null separately, so check both before reading a
    // player's data.
    std::optional<std::vector<std::optional<PlayerData>>> FoundedRegisteredAccount;
    std::optional<std::string> Username;

    bool operator==(const AuthenticationRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        using A = AuthenticationRes;
        return fields(field<0>("Result", &A::Result), field<1>("Message", &A::Message),
                      field<2>("FoundedRegisteredAccount", &A::FoundedRegisteredAccount),
                      field<3>("Username", &A::Username));
    }
};

// Inherits the members, the keys and the comparison. Since operator== takes the base type, it
// would also accept a guest reply beside an old-user reply and compare only their contents.
class AuthenticationAsGuestRes : public AuthenticationRes {};

class AuthenticationAsOldUserRes : public AuthenticationRes {};

} // namespace common::duneforge
