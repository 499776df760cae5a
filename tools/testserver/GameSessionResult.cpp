/*
 * Settles what a battle and the requests around it do to the account: result extras, the level-up
 * chest, spent shells, rematches, the extra reward and a new username. addResultFields leaves the
 * size of the extra reward in the account, and a later GetMoreRewardArgs pays from it and clears
 * it. A rematch is answered later by a timer, which compares a number stored in the account to see
 * whether its request is still the current one.
 */
#include "tools/testserver/GameSession.h"
#include "tools/testserver/ResultFields.h"

#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/TurnMessages.h"

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

constexpr const char* UsernameChanged = "نام کاربری تغییر کرد.";
constexpr const char* UsernameInvalid = "نام کاربری نامعتبر است.";
constexpr const char* UsernameTaken = "این نام کاربری قبلا انتخاب شده است.";
// Compared with std::string::size, so it counts bytes: a name whose letters take two bytes each
// can have ten of them.
constexpr std::size_t MaxUsernameLength = 20;

void addWeapon(Account& account, std::int32_t shell, std::int32_t count) {
    for (auto& [id, n] : account.weapons)
        if (id == shell) {
            n += count;
            return;
        }
    account.weapons.emplace_back(shell, count);
}

} // namespace

// Expects GameResult, Coins and IsLevelUped to be set in the message already, because the extra
// reward and the chest are derived from them.
void addResultFields(GameIsOver& over, Account& account, GameMode mode, const TestServerOptions& options) {
    FullPlayerData& p = account.player;
    over.XpFactor = p.XpFactor && p.XpFactor->Factor > 0 ? p.XpFactor->Factor : 1.0f;
    over.LeaderboardRank = -1;
    over.LeaderboardScore = 0;
    over.CanGetMoreReward = over.GameResult == GameResult::WON && mode == GameMode::WithStranger;
    // Set after every result, to 0 when there is no offer, so an unused offer from an earlier
    // battle can't be collected later. Halves round away from zero: 15 coins with a factor of 1.5
    // are 22.5 and give 23.
    account.moreRewardCoins = over.CanGetMoreReward
                                  ? static_cast<int>(std::lround(over.Coins * options.moreRewardFactor))
                                  : 0;
    if (!over.IsLevelUped) return;
    Lootbox chest;
    chest.Coin = options.levelUpCoins;
    chest.Gem = options.levelUpGems;
    chest.Ticket = options.levelUpTickets;
    if (!options.levelUpShells.empty()) {
        chest.Weapons.emplace();
        for (const auto& [shell, count] : options.levelUpShells) {
            chest.Weapons->append(shell, count);
            // The chest in the message only tells the client what it got; the account has to be
            // credited separately, here for shells and below for the balances.
            addWeapon(account, shell, count);
        }
    }
    p.Coin += chest.Coin;
    p.Gem += chest.Gem;
    p.Ticket += chest.Ticket;
    over.Lootbox = std::move(chest);
}

bool GameSession::handleResultMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    if (const auto* shoot = messageAs<ShootArgs>(m)) {
        // The battle handles the shot; the account pays the shell here.
        if (account_)
            for (auto& [shell, count] : account_->weapons)
                if (shell == shoot->Weapon && count > 0) --count;
        // Returning false passes the shot on, although the shell has been paid. A count already at
        // 0 stays there.
        return false;
    }
    if (!account_) return false;
    Account& a = *account_;
    if (const auto* revenge = messageAs<RevengeArgs>(m)) {
        if (isOneWayRequest(key)) acknowledge(id);
        BattleRoom::Setup setup;
        setup.mode = revenge->JoinRoomProperties ? revenge->JoinRoomProperties->GameMode : GameMode::WithStranger;
        setup.teamSize = revenge->JoinRoomProperties ? std::max(1, revenge->JoinRoomProperties->TeamPlayersCount) : 1;
        // The counter gives each request its own number. If requests 5 and 6 follow each other,
        // the timer of 5 finds 6 stored and ends silently, so only the newest one is answered.
        const std::uint64_t request = a.pendingRevenge = ++matchmakingCount_;
        const bool accepted = context_.options.botAcceptsRevenge;
        platform::Log::infof("[testserver] connection {}: rematch asked with {}", number_, revenge->OpponentID);
        context_.clock->after(accepted ? context_.options.revengeAnswerDelay : context_.options.revengeWait,
                              [weak = weak_from_this(), request, setup, accepted] {
                                  auto self = weak.lock();
                                  if (!self || !self->open_ || !self->account_) return;
                                  if (self->account_->pendingRevenge != request) return;
                                  self->account_->pendingRevenge = 0;
                                  // Looked at when the timer fires, not when the rematch was
                                  // asked: a battle or matchmaking begun in between turns the
                                  // acceptance into a rejection.
                                  if (accepted && !(self->room_ && !self->room_->over()) && !self->matchmaking_)
                                      return self->startRoom(setup);
                                  self->sendFrame(0, MessagePack::MessageSerializer::serialize(RevengeRejectedOrTimeout{}));
                              });
        return true;
    }
    if (const auto* more = messageAs<GetMoreRewardArgs>(m)) {
        GetMoreRewardRes res;
        // The client names the amount, but gets no more than was offered: with 30 on offer, asking
        // for 50 gives 30 and asking for -5 gives 0.
        res.ExtraCoins = std::clamp(more->Coins, 0, a.moreRewardCoins);
        a.moreRewardCoins = 0; // once per battle
        a.player.Coin += res.ExtraCoins;
        reply(id, res);
        return true;
    }
    if (const auto* change = messageAs<ChangeUsernameArgs>(m)) {
        ChangeUsernameRes res;
        const std::string name = change->Username.value_or("");
        // The search may return this very account, so choosing the present name again succeeds
        // instead of counting as taken.
        const Account* other = name.empty() ? nullptr : context_.accounts.findByName(name);
        if (name.empty() || name.size() > MaxUsernameLength) {
            res.Message = UsernameInvalid;
        } else if (other && other != &a) {
            res.Message = UsernameTaken;
        } else {
            a.username = name;
            a.player.Username = name;
            res.Result = true;
            res.Message = UsernameChanged;
        }
        reply(id, res);
        return true;
    }
    return false;
}
