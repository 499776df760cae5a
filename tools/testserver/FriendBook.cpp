/*
 * Keeps friendships as one entry in each player's own list, so most changes here touch two
 * accounts and then, for some of them, send an event to the other side. A request stores PENDING
 * with the sender and REQUESTED with the receiver, and accept turns both into ACCEPTED. Friend
 * bots have no account behind them: their id gives an index into the configured names, and their
 * profile is computed from it. Events reach only players with an open session, while the changed
 * lists wait in the accounts for the next listing.
 */
#include "tools/testserver/FriendBook.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

using namespace common::duneforge;

namespace {

// The bots' levels and avatars follow their place in the configured list.
constexpr int BotFirstLevel = 4;
// Avatars repeat after this many bots: index 13 gets avatar 1.
constexpr int BotAvatarCount = 12;

std::optional<std::int32_t> idAfterPrefix(const std::string& code, char prefix) {
    // At most nine digits may follow the prefix, so the largest value, 999999999, fits the 32-bit
    // id.
    if (code.size() < 2 || code.size() > 10 || code[0] != prefix) return std::nullopt;
    // The unsigned char parameter matters, as isdigit is undefined for negative values, which
    // bytes outside ASCII can be.
    if (!std::all_of(code.begin() + 1, code.end(), [](unsigned char c) { return std::isdigit(c); })) return std::nullopt;
    return static_cast<std::int32_t>(std::stol(code.substr(1)));
}

// A friend event naming the account that caused it.
template <class Event>
Event eventFrom(const Account& account) {
    Event e;
    e.PlayerID = account.playerId;
    e.Username = account.username;
    e.Avatar = account.player.Avatar;
    e.Level = account.player.Level;
    return e;
}

} // namespace

std::int32_t FriendBook::playerWithCode(const std::string& code) const {
    // B800003 is bot index 3 and yields 0 when three or fewer bots are configured. A number
    // outside the bot range falls through to the accounts.
    if (auto id = idAfterPrefix(code, 'B'); id && isBot(*id)) {
        const auto index = static_cast<size_t>(*id - FirstBotId);
        return index < context_.options.friendBots.size() ? *id : 0;
    }
    for (const auto& [playerId, weak] : context_.sessionOfPlayer) {
        (void)weak;
        // Only the id is needed, so an entry whose session has ended still counts.
        const Account* a = context_.accounts.find(playerId);
        if (a && a->player.InviteCode == code) return playerId;
    }
    if (auto id = idAfterPrefix(code, 'D')) {
        // The digits merely say which account to look up; its stored code must still match the
        // whole text.
        const Account* a = context_.accounts.find(*id);
        if (a && a->player.InviteCode == code) return *id;
    }
    return 0;
}

std::shared_ptr<GameSession> FriendBook::sessionOf(std::int32_t playerId) const {
    auto it = context_.sessionOfPlayer.find(playerId);
    if (it == context_.sessionOfPlayer.end()) return nullptr;
    auto session = it->second.lock();
    // The map can lag behind the connections, so the session must be open and still belong to this
    // very player. The shared pointer keeps it alive while the caller sends.
    if (!session || !session->open() || !session->account() || session->account()->playerId != playerId) return nullptr;
    return session;
}

bool FriendBook::online(std::int32_t playerId) const { return isBot(playerId) || sessionOf(playerId) != nullptr; }

std::optional<FriendshipState> FriendBook::stateOf(const Account& account, std::int32_t other) const {
    for (const auto& [id, state] : account.friends)
        if (id == other) return state;
    return std::nullopt;
}

// Leaves State for listOf to fill in, since the friendship's state belongs to the list and not to
// the profile.
std::optional<Friend> FriendBook::entryOf(std::int32_t playerId) const {
    const auto profile = profileOf(playerId);
    if (!profile) return std::nullopt;
    Friend f;
    f.PlayerID = playerId;
    f.Username = profile->Username;
    f.Avatar = profile->Avatar;
    f.Level = profile->Level;
    f.Status = online(playerId) ? PlayerFriendStatus::ONLINE : PlayerFriendStatus::OFFLINE;
    return f;
}

GetPlayerFriendsRes FriendBook::listOf(const Account& account) const {
    GetPlayerFriendsRes res;
    res.Friends.emplace();
    for (const auto& [id, state] : account.friends) {
        auto f = entryOf(id);
        // Ids without a profile, such as a bot index past the configured names, are left out of
        // the answer but stay in the account's list.
        if (!f) continue;
        f->State = state;
        res.Friends->push_back(f);
    }
    res.MissedFriendlyBattleRequestsCount.emplace();
    for (const auto& [id, count] : account.missedFriendlyBattles) res.MissedFriendlyBattleRequestsCount->insert(id, count);
    return res;
}

// Changes an existing entry in place, so a player appears at most once and keeps the same
// position.
void FriendBook::setState(Account& account, std::int32_t other, FriendshipState state) {
    for (auto& entry : account.friends)
        if (entry.first == other) return void(entry.second = state);
    account.friends.emplace_back(other, state);
}

bool FriendBook::drop(Account& account, std::int32_t other) {
    return std::erase_if(account.friends, [other](const auto& e) { return e.first == other; }) > 0;
}

void FriendBook::request(Account& account, std::int32_t other) {
    if (isBot(other)) {
        // A bot has no list of its own, so only this side is written, and the acceptance goes back
        // to the requester.
        setState(account, other, FriendshipState::ACCEPTED);
        FriendRequestAccepted accepted;
        accepted.PlayerID = other;
        if (auto f = entryOf(other)) accepted.Username = f->Username, accepted.Avatar = f->Avatar, accepted.Level = f->Level;
        return sendTo(account.playerId, accepted);
    }
    Account* target = context_.accounts.find(other);
    if (!target) return;
    setState(account, other, FriendshipState::PENDING);
    setState(*target, account.playerId, FriendshipState::REQUESTED);
    sendTo(other, eventFrom<FriendRequestReceived>(account));
}

bool FriendBook::accept(Account& account, std::int32_t other) {
    Account* sender = context_.accounts.find(other);
    // Only the receiving side holds REQUESTED, so a sender cannot accept their own request. Having
    // no entry at all also compares unequal and is refused.
    if (!sender || stateOf(account, other) != FriendshipState::REQUESTED) return false;
    setState(account, other, FriendshipState::ACCEPTED);
    setState(*sender, account.playerId, FriendshipState::ACCEPTED);
    sendTo(other, eventFrom<FriendRequestAccepted>(account));
    return true;
}

void FriendBook::reject(Account& account, std::int32_t other) {
    if (stateOf(account, other) != FriendshipState::REQUESTED) return;
    // Dropped before the sender is looked up, so the request disappears even when that account is
    // not found.
    drop(account, other);
    Account* sender = context_.accounts.find(other);
    if (!sender) return;
    drop(*sender, account.playerId);
    FriendRequestRejected rejected;
    rejected.PlayerID = account.playerId;
    rejected.Username = account.username;
    rejected.Avatar = account.player.Avatar;
    sendTo(other, rejected);
}

// Works from any state, so it also withdraws a request still PENDING. The other side loses its
// entry without an event.
bool FriendBook::remove(Account& account, std::int32_t other) {
    if (!drop(account, other)) return false;
    if (Account* a = context_.accounts.find(other)) drop(*a, account.playerId);
    return true;
}

bool FriendBook::block(Account& account, std::int32_t other) {
    // Only someone already in the list can be blocked. This side keeps its entry as BLOCKED while
    // the other side's is deleted, again without an event.
    if (!stateOf(account, other)) return false;
    setState(account, other, FriendshipState::BLOCKED);
    if (Account* a = context_.accounts.find(other)) drop(*a, account.playerId);
    return true;
}

bool FriendBook::unblock(Account& account, std::int32_t other) {
    if (stateOf(account, other) != FriendshipState::BLOCKED) return false;
    // The entry goes away entirely, so the earlier friendship does not come back; it takes a new
    // request.
    return drop(account, other);
}

std::optional<FullPlayerData> FriendBook::profileOf(std::int32_t playerId) const {
    if (isBot(playerId)) {
        const auto index = static_cast<size_t>(playerId - FirstBotId);
        if (index >= context_.options.friendBots.size()) return std::nullopt;
        FullPlayerData p;
        p.PlayerID = playerId;
        p.Username = context_.options.friendBots[index];
        p.Nickname = p.Username;
        p.IsBot = true;
        // Everything follows from the index: bot 800003 has index 3, level 7, avatar 3, 19 wins
        // and 10 losses.
        p.Level = BotFirstLevel + static_cast<int>(index);
        p.Avatar = static_cast<int>(index) % BotAvatarCount;
        p.InviteCode = fmt::format("B{}", playerId);
        p.WinCount = 10 + 3 * static_cast<int>(index);
        p.LoseCount = 7 + static_cast<int>(index);
        return p;
    }
    const Account* a = context_.accounts.find(playerId);
    if (!a) return std::nullopt;
    // Works on a copy, so clearing the private fields leaves the account intact. Any other field
    // of the record goes out with the profile.
    FullPlayerData p = a->player;
    p.Password.reset();
    p.Email.reset();
    p.PhoneNumber.reset();
    return p;
}

void FriendBook::grant(Account& account, const GiftCodeData& gift) const {
    account.player.Coin += gift.Coins;
    account.player.Gem += gift.Gems;
    account.player.Ticket += gift.Tickets;
    // A gift without shells ends here, with the balance already credited.
    if (!gift.Weapons) return;
    for (const auto& [shell, count] : *gift.Weapons) {
        auto it = std::find_if(account.weapons.begin(), account.weapons.end(), [&](const auto& w) { return w.first == shell; });
        if (it == account.weapons.end()) account.weapons.emplace_back(shell, count);
        else it->second += count;
    }
}

void FriendBook::registerAccount(Account& account, const std::string& username, const std::string& password) const {
    // Must be read before the password is stored below, or the reward would not be paid. Later
    // calls change the name and password without paying again.
    const bool firstTime = !account.password;
    account.username = username;
    account.player.Username = username;
    account.password = password;
    if (firstTime) account.player.Coin += context_.friendRules.saveAccountReward;
}

bool FriendBook::hasAccountWithEmail(const std::string& email) const {
    return context_.accounts.findByEmail(email) != nullptr;
}
