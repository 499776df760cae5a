#pragma once

#include "data/BotFriend.h"

#include <optional>
#include <string>
#include <vector>

// The friend that the battle's result screen asks the menu to add, handed over across the scene load:
// an opponent's invite code for a friend request, or a bot opponent to keep as a local friend. The
// result screen overwrites both each time it sends the player to the friends tab; the menu reads them.
class FriendHandOver {
public:
    // The invite code to send a friend request to; none for a bot or an opponent without a code.
    static inline std::optional<std::string> friendId;
    // The bot opponent to keep; none unless the opponent was a bot.
    static inline std::optional<BotFriend> botFriend;

    // The first enemy of the battle, as the result screen's add-friend button records it.
    static void record(int playerId, const std::string& inviteCode, const std::string& username, int avatar, int level);
    // Appends the recorded bot to the stored list unless it is already there; false when nothing was added.
    static bool appendBotFriendTo(std::vector<BotFriend>& list);
};
