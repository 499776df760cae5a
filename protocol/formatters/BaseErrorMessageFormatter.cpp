/*
 * Supplies the key-to-name table of the error union and instantiates that union's formatter.
 */
#include "protocol/formatters/BaseErrorMessageFormatter.h"

#include "protocol/formatters/UnionCodec.h"

#include <array>

namespace MessagePack::Formatters {

namespace {

// Holds the same keys as Members in the header, with 8 absent from both. The two lists are written
// by hand, so a change to one has to be repeated in the other.
constexpr std::array<UnionKeyName, 10> KeyNames = {{
    {0, "Pelto.Common.AuthorizationError"},
    {1, "Pelto.Common.BanError"},
    {2, "Pelto.Common.ClanErrorMessage"},
    {3, "Pelto.Common.ErrorMessage"},
    {4, "Pelto.Common.FriendListErrorMessage"},
    {5, "Pelto.Common.FriendRequestErrorMessage"},
    {6, "Pelto.Common.MaintenanceError"},
    {7, "Pelto.Common.ObsoleteVersionError"},
    {9, "Pelto.Common.ServiceUnavailableMessage"},
    {10, "Pelto.Common.UnknownUserError"},
}};

} // namespace

std::span<const UnionKeyName> BaseErrorMessageUnion::keyNames() { return KeyNames; }

} // namespace MessagePack::Formatters

template struct MessagePack::UnionFormatter<MessagePack::Formatters::BaseErrorMessageUnion>;
