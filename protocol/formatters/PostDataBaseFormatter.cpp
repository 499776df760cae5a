/*
 * Holds the key names of the PostDataBase union and instantiates its formatter.
 */
#include "protocol/formatters/PostDataBaseFormatter.h"

#include "protocol/formatters/UnionCodec.h"

#include <array>

namespace MessagePack::Formatters {

namespace {

// Static storage keeps the span from keyNames() valid for the whole run. The keys match the rows
// of PostDataBaseUnion::Members, so change both together.
constexpr std::array<UnionKeyName, 6> KeyNames = {{
    {0, "Pelto.Common.ActivityPostData"},
    {1, "Pelto.Common.BattleReplayPostData"},
    {2, "Pelto.Common.DonationPostData"},
    {3, "Pelto.Common.JoinRequestPostData"},
    {4, "Pelto.Common.MessagePostData"},
    {5, "Pelto.Common.FriendlyBattleRequestPostData"},
}};

} // namespace

std::span<const UnionKeyName> PostDataBaseUnion::keyNames() { return KeyNames; }

} // namespace MessagePack::Formatters

// Emits the formatter's member code in this source file.
template struct MessagePack::UnionFormatter<MessagePack::Formatters::PostDataBaseUnion>;
