#pragma once

#include "tools/testserver/AccountBook.h"
#include "tools/testserver/BattleRules.h"
#include "tools/testserver/FriendRules.h"
#include "tools/testserver/RequestLog.h"
#include "tools/testserver/ScriptedReplies.h"
#include "tools/testserver/TestServerOptions.h"

#include "data/GameDetails.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class GameSession;
class ServerClock;

// What every connection of one server run shares. Touched on the server thread only, except the log
// and the scripted replies.
struct ServerContext {
    explicit ServerContext(TestServerOptions o) : options(std::move(o)), accounts(options.registerNewDevices,
                 options.initialData.empty() ? StarterKit() : StarterKit::fromJson(options.initialData)) {}

    TestServerOptions options;
    AccountBook accounts;
    RequestLog log;
    ScriptedReplies scripted;
    BattleRules rules = BattleRules::fromGameDetails(options.gameDetails);
    ServerClock* clock = nullptr;
    std::int64_t nextRoomId = 1;
    std::int64_t nextFrameworkUserId = 1;
    int nextConnection = 1;

    // --- garage ---
    // The configuration as the client reads it (the defaults when the text is none).
    GameDetails gameConfig = GameDetails::parse(options.gameDetails).value_or(GameDetails{});
    // --- friends, profile and account ---
    FriendRules friendRules = FriendRules::fromGameDetails(options.gameDetails);
    // The connection each account last logged in on.
    std::map<std::int32_t, std::weak_ptr<GameSession>> sessionOfPlayer;
    // Friendly-battle challenges waiting for an answer: challenger -> (friend, challenge number).
    std::map<std::int32_t, std::pair<std::int32_t, std::uint64_t>> challenges;
    std::uint64_t nextChallenge = 1;
};
