/*
 * Holds one result at a time: record clears both values first, then a negative player id stores a
 * bot, while any other id stores the invite code if there is one.
 */
#include "data/FriendHandOver.h"

#include <algorithm>

void FriendHandOver::record(int playerId, const std::string& inviteCode, const std::string& username, int avatar,
                            int level) {
    friendId.reset();
    botFriend.reset();
    if (playerId < 0) {
        botFriend = BotFriend{username, avatar, level};
        return;
    }
    if (!inviteCode.empty()) friendId = inviteCode;
}

bool FriendHandOver::appendBotFriendTo(std::vector<BotFriend>& list) {
    if (!botFriend || std::find(list.begin(), list.end(), *botFriend) != list.end()) return false;
    list.push_back(*botFriend);
    return true;
}
