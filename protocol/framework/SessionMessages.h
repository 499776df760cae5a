/*
 * Describes the requests and results of registration and login. SessionArgs holds the members both
 * requests share, and RegisterArgs and LoginArgs add their own credentials after them. The UserId
 * and AuthKey in a registration result have the same types as those in LoginArgs, so they can be
 * copied straight across for the login that follows. Each class's wireFields() stands alone and
 * hides the one it inherits.
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/framework/ExtraInfo.h"
#include "protocol/framework/LoginRecords.h"
#include "protocol/framework/Message.h"
#include "protocol/framework/SessionEnums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The framework's session requests: register a framework user, then log it in.

namespace Pelto::Common {

// The common head of the session requests; never sent by itself.
class SessionArgs : public Message {
public:
    std::optional<std::string> Version;
    Pelto::Common::Platform Platform{};
    // The leading :: picks the global type, since the member hides that name inside the class.
    std::optional<::ExtraInfo> ExtraInfo;
    Languages Language{};

    bool operator==(const SessionArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Version", &SessionArgs::Version), field<1>("Platform", &SessionArgs::Platform),
                      field<2>("ExtraInfo", &SessionArgs::ExtraInfo), field<3>("Language", &SessionArgs::Language));
    }
};

class RegisterArgs : public SessionArgs {
public:
    std::optional<std::string> Key;
    std::optional<std::string> Sig;

    bool operator==(const RegisterArgs&) const = default;

    // The inherited members have to be listed again, because this function replaces the base list
    // instead of adding to it. The shared head keeps indices 0 to 3 and the new members start at
    // 4; a change to the head must be made in all three lists.
    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Version", &RegisterArgs::Version), field<1>("Platform", &RegisterArgs::Platform),
                      field<2>("ExtraInfo", &RegisterArgs::ExtraInfo), field<3>("Language", &RegisterArgs::Language),
                      field<4>("Key", &RegisterArgs::Key), field<5>("Sig", &RegisterArgs::Sig));
    }
};

class RegisterRes : public Message {
public:
    std::int64_t UserId = 0;
    std::optional<std::string> AuthKey;

    bool operator==(const RegisterRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("UserId", &RegisterRes::UserId), field<1>("AuthKey", &RegisterRes::AuthKey));
    }
};

class LoginArgs : public SessionArgs {
public:
    std::int64_t UserId = 0;
    std::optional<std::string> AuthKey;

    bool operator==(const LoginArgs&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("Version", &LoginArgs::Version), field<1>("Platform", &LoginArgs::Platform),
                      field<2>("ExtraInfo", &LoginArgs::ExtraInfo), field<3>("Language", &LoginArgs::Language),
                      field<4>("UserId", &LoginArgs::UserId), field<5>("AuthKey", &LoginArgs::AuthKey));
    }
};

// The framework login result; its arrival moves the login chain on, nothing in it is read.
class LoginRes : public Message {
public:
    // Held directly and not as an optional, in keeping with a value record that is never nil.
    ClientConfig Config;
    std::optional<std::vector<std::uint8_t>> State;
    std::optional<std::string> Host;
    // Each Service compares its notice by pointer, so two results decoded separately from the same
    // bytes are unequal once a notice is present.
    std::optional<std::vector<Service>> Services;
    // A key with an absent value is distinct from a key that is missing.
    std::optional<MessagePack::OrderedMap<std::string, std::optional<std::string>>> ABGroup;

    bool operator==(const LoginRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        // Indices 1 and 5 have no member but keep their places. Without unused<1>() there would be
        // no entry between Config at 0 and State at 2.
        return fields(field<0>("Config", &LoginRes::Config), unused<1>(), field<2>("State", &LoginRes::State),
                      field<3>("Host", &LoginRes::Host), field<4>("Services", &LoginRes::Services), unused<5>(),
                      field<6>("ABGroup", &LoginRes::ABGroup));
    }
};

} // namespace Pelto::Common
