#pragma once

#include "tools/testserver/GameSession.h"
#include "tools/testserver/ServerContext.h"

#include "protocol/game/AccountRecords.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/PlayerData.h"

#include <cstdint>
#include <optional>
#include <string>

// The friend lists of one server run: both sides of every friendship, the configured friend bots, and
// the events that tell the other side. Used on the server thread only.
class FriendBook {
public:
    // The friend bots' player ids start here (the battle bots' lie above them).
    static constexpr std::int32_t FirstBotId = 800000;

    explicit FriendBook(ServerContext& context) : context_(context) {}

    static bool isBot(std::int32_t playerId) { return playerId >= FirstBotId && playerId < FirstBotId + 100000; }
    // The player whose invite code this is; 0 when none.
    std::int32_t playerWithCode(const std::string& code) const;
    bool online(std::int32_t playerId) const;
    std::optional<common::duneforge::FriendshipState> stateOf(const Account& account, std::int32_t other) const;

    common::duneforge::GetPlayerFriendsRes listOf(const Account& account) const;
    // A friend request from the account to the other player (a bot accepts it at once).
    void request(Account& account, std::int32_t other);
    // The account accepts the other player's request; false when there was none.
    bool accept(Account& account, std::int32_t other);
    void reject(Account& account, std::int32_t other);
    bool remove(Account& account, std::int32_t other);
    bool block(Account& account, std::int32_t other);
    bool unblock(Account& account, std::int32_t other);

    // The public profile of an account or a friend bot (no password, no e-mail); none for an unknown id.
    std::optional<common::duneforge::FullPlayerData> profileOf(std::int32_t playerId) const;
    void grant(Account& account, const common::duneforge::GiftCodeData& gift) const;
    // Stores the account's user name and password and pays the registration reward.
    void registerAccount(Account& account, const std::string& username, const std::string& password) const;
    bool hasAccountWithEmail(const std::string& email) const;

    // An event to the player's connection, when it is open.
    template <class Event>
    void sendTo(std::int32_t playerId, const Event& event) const {
        if (auto session = sessionOf(playerId)) session->sendEvent(event);
    }

private:
    std::shared_ptr<GameSession> sessionOf(std::int32_t playerId) const;
    std::optional<common::duneforge::Friend> entryOf(std::int32_t playerId) const;
    static void setState(Account& account, std::int32_t other, common::duneforge::FriendshipState state);
    static bool drop(Account& account, std::int32_t other);

    ServerContext& context_;
};
