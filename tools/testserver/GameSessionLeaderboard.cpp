/*
 * Answers a leaderboard request with a list made up on the spot: invented bots plus the logged-in
 * account. The requested type picks how many bots there are, the best bot's experience and the
 * length of the period. Bots and account are then sorted together, ranked from 1 and sent with the
 * account's own entry repeated as MyRank. Nothing is stored between requests, so the bots come out
 * the same each time and only the account's experience moves its rank.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/MessageCast.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/FriendMessages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

// The leaderboards' bots: their ids lie far above the accounts' and the battle bots'.
constexpr std::int32_t FirstLeaderboardBotId = 950000;
constexpr std::array<const char*, 12> BotNames = {"Sahra",  "Kavir", "Toofan", "Shahab", "Arash", "Booran",
                                                  "Dena",   "Parsa", "Nasim",  "Roozbeh", "Yalda", "Golnar"};

struct Board {
    int bots;          // bots ranked beside the account
    double period;     // seconds of a period on the server clock; 0 for none
    int topXp;         // the best bot's experience
};

// An event board has a period only when an event id is given. An unknown type gets no bots, which
// leaves the account alone at rank 1.
Board boardOf(LeaderboardType type, std::int32_t eventId) {
    switch (type) {
    case LeaderboardType::HOURLY: return {8, 3600, 400};
    case LeaderboardType::DAILY: return {20, 86400, 2400};
    case LeaderboardType::WEEKLY: return {40, 7 * 86400, 9000};
    case LeaderboardType::MONTHLY: return {59, 30 * 86400, 30000};
    case LeaderboardType::ALLTIME: return {59, 0, 120000};
    case LeaderboardType::EVENT: return {12, eventId != 0 ? 86400.0 : 0.0, 1500};
    }
    return {0, 0, 0};
}

} // namespace

bool GameSession::handleLeaderboardMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    (void)key;
    const auto* ask = messageAs<GetLeaderboardArgs>(m);
    if (!ask) return false;
    GetLeaderboardRes res;
    if (!account_) {
        platform::Log::infof("[testserver] connection {}: leaderboard before a login", number_);
        reply(id, res);
        return true;
    }
    const Board board = boardOf(ask->Type, ask->EventID);
    std::vector<LeaderboardPlayer> players;
    for (int i = 0; i < board.bots; ++i) {
        LeaderboardPlayer p;
        p.ID = FirstLeaderboardBotId + i;
        // Names repeat after twelve bots and the number keeps them distinct: bot 0 is Sahra1, bot
        // 12 is Sahra13.
        p.Username = std::string(BotNames[static_cast<std::size_t>(i) % BotNames.size()]) + std::to_string(i + 1);
        p.Avatar = i % 12;
        // Even steps down from the top, multiplied before dividing to keep precision. On the
        // hourly board bot 0 has 400, bot 1 has 400 - 400 / 9 = 356 and bot 7 has 89, so the last
        // bot stays above zero.
        p.SumXp = board.topXp - i * board.topXp / (board.bots + 1);
        players.push_back(p);
    }
    LeaderboardPlayer own;
    own.ID = account_->playerId;
    own.Username = account_->player.Username;
    own.Avatar = account_->player.Avatar;
    own.SumXp = account_->player.Xp;
    players.push_back(own);
    // Most experience first; the account before a bot of the same experience.
    std::stable_sort(players.begin(), players.end(), [](const LeaderboardPlayer& a, const LeaderboardPlayer& b) {
        if (a.SumXp != b.SumXp) return a.SumXp > b.SumXp;
        // Puts the account first in a tie only while account ids stay below FirstLeaderboardBotId.
        return a.ID < b.ID;
    });
    res.Leaderboard.emplace();
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i].Rank = static_cast<std::int32_t>(i + 1);
        // Copied after Rank is set, so MyRank carries it.
        if (players[i].ID == own.ID) res.MyRank = players[i];
        res.Leaderboard->push_back(players[i]);
    }
    if (board.period > 0) {
        const double now = context_.clock ? context_.clock->now() : 0;
        // Periods are counted from the clock's zero: at 4000 seconds the hourly board has 3600 -
        // 400 = 3200 left.
        res.RemainingTime = platform::TimeSpan::fromSeconds(board.period - std::fmod(now, board.period));
    }
    reply(id, res);
    return true;
}
