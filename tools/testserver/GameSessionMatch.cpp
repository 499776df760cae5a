/*
 * Matchmaking without other players: a request is checked and answered at once, and a timer opens
 * the room after the configured delay. The price is worked out at the request but taken only when
 * the timer fires. In between, matchmaking_ holds the number of the running search, or 0 for none,
 * and a cancel clears it. The timer starts a room only if its own number is still there.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/MatchmakingMessages.h"

#include <nlohmann/json.hpp>

using namespace common::duneforge;

namespace {

// A room's price from the configuration's gameCosts entry of that name; free when it has none.
Cost configuredCost(const std::string& gameDetails, const char* name) {
    // With exceptions turned off, broken JSON gives a value that is not an object, so the room is
    // free instead of the request failing.
    const auto j = nlohmann::json::parse(gameDetails, nullptr, false);
    Cost cost;
    if (!j.is_object() || !j.contains("gameCosts") || !j["gameCosts"].is_object()) return cost;
    const auto& entry = j["gameCosts"].value(name, nlohmann::json::object());
    if (!entry.is_object()) return cost;
    // A currency the entry leaves out costs nothing.
    cost.Coin = entry.value("Coin", 0);
    cost.Gem = entry.value("Gem", 0);
    cost.Ticket = entry.value("Ticket", 0);
    return cost;
}

Cost roomCost(const JoinRoomProperties& p, const TestServerOptions& options) {
    const bool team = p.TeamPlayersCount == 2;
    switch (p.GameMode) {
    case GameMode::WithStranger: return configuredCost(options.gameDetails, team ? "withStranger2vs2" : "withStranger1vs1");
    case GameMode::WithFriend: return configuredCost(options.gameDetails, "withFriend");
    case GameMode::Realtime: return configuredCost(options.gameDetails, team ? "realtime2vs2" : "realtime1vs1");
    case GameMode::Event: return Cost{0, 0, options.eventTickets};
    default: return Cost{};
    }
}

// All three currencies must be covered; the timer relies on this to subtract them without going
// below zero.
bool affords(const FullPlayerData& p, const Cost& cost) {
    return p.Coin >= cost.Coin && p.Gem >= cost.Gem && p.Ticket >= cost.Ticket;
}

// An event room's rules: the single-weapon event fires one of the player's shells without end.
GameplayEventData eventRules(const JoinRoomProperties& p, const Account& account) {
    GameplayEventData e;
    e.ID = p.EventID;
    e.EventType = p.EventType;
    if (p.EventType == GameEventType::SINGLE_INFINITE_WEAPON) {
        e.UseOneWeapon = true;
        e.IsBulletInfinite = true;
        // Takes the first shell in the account's order that has any left. With none in stock,
        // OnlyWeaponId keeps its default.
        for (const auto& [shell, count] : account.weapons)
            if (count > 0) {
                e.OnlyWeaponId = shell;
                break;
            }
    }
    return e;
}

} // namespace

bool GameSession::handleMatchMessage(std::int32_t id, int, const Pelto::Common::Message* m) {
    if (const auto* start = messageAs<StartMatchmakingArgs>(m)) {
        StartMatchmakingRes res;
        JoinRoomProperties wish = start->JoinRoomProperties.value_or(JoinRoomProperties{});
        const int mode = static_cast<int>(wish.GameMode);
        Cost cost;
        // Result turns true only in the last branch. A missing login and an unsupported mode or
        // team size are refused without setting an error, and leave only a log line.
        if (!account_) {
            platform::Log::infof("[testserver] connection {}: matchmaking before a login", number_);
        } else if (room_ && !room_->over()) {
            res.Error = StartMatchmakingError::IS_IN_ROOM;
        } else if (matchmaking_) {
            res.Error = StartMatchmakingError::IS_IN_MATCHMAKING_POOL;
        } else if (mode < 0 || mode > static_cast<int>(GameMode::Realtime) || wish.TeamPlayersCount > 2) {
            platform::Log::infof("[testserver] connection {}: no rooms of mode {} for {} a side", number_, mode,
                                 wish.TeamPlayersCount);
        } else if (cost = roomCost(wish, context_.options); !affords(account_->player, cost)) {
            res.Error = StartMatchmakingError::NOT_ENOUGH_RESOURCE;
        } else {
            res.Result = true;
        }
        reply(id, res);
        if (!res.Result) return true;
        BattleRoom::Setup setup;
        setup.mode = wish.GameMode;
        // A team size of zero or less becomes one player a side.
        setup.teamSize = std::max(1, wish.TeamPlayersCount);
        setup.cost = cost;
        if (wish.GameMode == GameMode::Event) setup.event = eventRules(wish, *account_);
        // Each search gets a new number, so an old timer can't start a newer search's room. Start
        // gives 1, cancel sets 0, a second start gives 2: the first timer then finds 2 instead of
        // 1 and stops.
        const std::uint64_t ticket = matchmaking_ = ++matchmakingCount_;
        // Holds the session weakly, so a waiting timer doesn't keep a closed connection alive. The
        // setup is copied because this function returns long before the timer fires.
        context_.clock->after(context_.options.matchmakingDelay, [weak = weak_from_this(), ticket, setup] {
            auto self = weak.lock();
            if (!self || !self->open_ || self->matchmaking_ != ticket || !self->account_) return;
            // Charged once, when the room starts; the room tells the client the same cost.
            FullPlayerData& p = self->account_->player;
            // Checked again because the player can spend in the garage during the delay.
            if (!affords(p, setup.cost)) {
                // Ends the search, or the next request would be refused as already in the pool.
                self->matchmaking_ = 0;
                platform::Log::infof("[testserver] connection {}: the room's cost is no longer there", self->number_);
                return;
            }
            p.Coin -= setup.cost.Coin;
            p.Gem -= setup.cost.Gem;
            p.Ticket -= setup.cost.Ticket;
            self->startRoom(setup);
        });
        return true;
    }
    if (messageAs<CancelMatchmakingArgs>(m)) {
        // A room that has already started stays: the client cancels on every close of its panel.
        matchmaking_ = 0;
        // Sent even when no search was running. Numbers start at 1, so the 0 set above matches no
        // waiting timer.
        reply(id, CancelMatchmakingRes{});
        return true;
    }
    return false;
}
