/*
 * Defines an empty endpoint request and a reply that carries two host and port pairs, one for the
 * next router and one for an instance. Both derive from Message and describe their encoded members
 * through wireFields().
 */
#pragma once

#include "protocol/formatters/FieldTable.h"
#include "protocol/framework/Message.h"

#include <cstdint>
#include <optional>
#include <string>

// The framework router's two messages; members of the Message union that this client never uses.

namespace Pelto::Router {

class GetEndPointArgs : public Pelto::Common::Message {
public:
    bool operator==(const GetEndPointArgs&) const = default;
    // The empty list means the request carries no members of its own.
    static constexpr auto wireFields() { return MessagePack::fields(); }
};

class GetEndPointRes : public Pelto::Common::Message {
public:
    std::optional<std::string> NextRouterIP;
    // Sixteen bits cover ports 0 to 65535; 0 is also the unset value.
    std::uint16_t NextRouterPort = 0;
    std::optional<std::string> InstanceIP;
    std::uint16_t InstancePort = 0;

    bool operator==(const GetEndPointRes&) const = default;

    static constexpr auto wireFields() {
        using namespace MessagePack;
        return fields(field<0>("NextRouterIP", &GetEndPointRes::NextRouterIP),
                      field<1>("NextRouterPort", &GetEndPointRes::NextRouterPort),
                      field<2>("InstanceIP", &GetEndPointRes::InstanceIP),
                      field<3>("InstancePort", &GetEndPointRes::InstancePort));
    }
};

} // namespace Pelto::Router
