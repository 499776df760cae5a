/*
 * Numbers the kinds of chat post that a post's Type can hold.
 */
#pragma once

#include <cstdint>

namespace Pelto::Common {

enum class PostType : std::int32_t {
    Message = 0,
    Activity = 1,
    Donation = 2,
    BattleReplay = 3,
    JoinRequest = 4,
    FriendlyBattleRequest = 5,
};

} // namespace Pelto::Common
