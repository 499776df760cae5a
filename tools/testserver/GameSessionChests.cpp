/*
 * Answers the requests about win chests, the daily reward and the free chest from the logged-in
 * account and the chest rules of the game details. Before any of them is answered, the starting
 * chests are handed out once and ChestRules::settle is run for the current time. A win chest goes
 * from NOT_STARTED to PENDING to READY and leaves the list when it is claimed. Replies to win
 * chest requests carry the whole list, whether or not the request succeeded, and contents are paid
 * out through creditLootbox.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/ChestRules.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/RewardMessages.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

using ChestList = std::optional<std::vector<std::optional<MenuLootbox>>>;

// An account without chests gives a list that is present but empty, not an absent one.
ChestList listOf(const Account& account) {
    return std::vector<std::optional<MenuLootbox>>(account.menuLootboxes.begin(), account.menuLootboxes.end());
}

// The pointer leads into the account's own list, so changes through it change the account. Adding
// or erasing chests can invalidate it.
MenuLootbox* chestOf(Account& account, std::int32_t id) {
    auto it = std::find_if(account.menuLootboxes.begin(), account.menuLootboxes.end(),
                           [id](const MenuLootbox& c) { return c.ID == id; });
    return it == account.menuLootboxes.end() ? nullptr : &*it;
}

// The UTC day a time falls on.
std::int64_t dayOf(platform::DateTime t) { return t.ticks() / platform::TimeSpan::TicksPerDay; }

// The longest of the three lists sets the length of the cycle, and at() fills the shorter ones
// with zeros. With 7 coin, 5 gem and no ticket entries the cycle has 7 days, and the last two
// bring coins only.
int dayCount(const ChestRules& r) {
    return static_cast<int>(std::max({r.dailyRewardCoins.size(), r.dailyRewardGems.size(), r.dailyRewardTickets.size()}));
}

// An index past the end and a negative amount both give 0. The index itself must not be negative.
int at(const std::vector<int>& v, int i) { return i < static_cast<int>(v.size()) ? std::max(0, v[static_cast<std::size_t>(i)]) : 0; }

bool dailyReady(const Account& a, platform::DateTime now) {
    // Compares UTC days, not elapsed hours: a claim at 23:59 allows the next at 00:01. An account
    // that has no claim yet is ready at once.
    return !a.lastDailyRewardClaim || dayOf(now) > dayOf(*a.lastDailyRewardClaim);
}

Lootbox freeChestContents(const ChestRules& rules, const Account& account, FreeChestRewardType type, std::uint32_t seed) {
    Lootbox loot;
    switch (type) {
    case FreeChestRewardType::BRONZE_LOOTBOX: return rules.contentsOf(account, LootboxType::BRONZE, seed);
    case FreeChestRewardType::SILVER_LOOTBOX: return rules.contentsOf(account, LootboxType::SILVER, seed);
    case FreeChestRewardType::GOLDEN_LOOTBOX: return rules.contentsOf(account, LootboxType::GOLDEN, seed);
    case FreeChestRewardType::BULLET:
        loot.Weapons.emplace();
        // Takes at most the first two shell kinds of the account, 3 of the first and 5 of the
        // second. An account without shells gets an empty list.
        for (std::size_t i = 0; i < std::min<std::size_t>(2, account.weapons.size()); ++i)
            loot.Weapons->append(account.weapons[i].first, 3 + 2 * static_cast<int>(i));
        return loot;
    case FreeChestRewardType::GEM: loot.Gem = 5; return loot;
    case FreeChestRewardType::COIN: loot.Coin = 50; return loot;
    case FreeChestRewardType::TICKET: loot.Ticket = 2; return loot;
    }
    return loot;
}

} // namespace

bool GameSession::handleChestsMessage(std::int32_t id, int, const Pelto::Common::Message* m) {
    const bool ours = messageAs<GetMenuLootboxesArgs>(m) || messageAs<OpenMenuLootboxArgs>(m) ||
                      messageAs<SkipMenuLootboxByGemArg>(m) || messageAs<SkipMenuLootboxByAdArg>(m) ||
                      messageAs<ClaimMenuLootboxArg>(m) || messageAs<GetDailyRewardStatusArgs>(m) ||
                      messageAs<ClaimDailyRewardArgs>(m) || messageAs<GetFreeChestStateArgs>(m) ||
                      messageAs<ClaimFreeChestArgs>(m);
    // Leaves before the account is touched, so the upkeep below runs for chest requests only, and
    // a request made before login goes on to the later handlers.
    if (!ours || !account_) return false;
    Account& a = *account_;
    const platform::DateTime now = ChestRules::now(context_.options, context_.clock ? context_.clock->now() : 0);
    // A lambda, so that the rules are built from the game details only in the branches that use
    // them.
    const auto rules = [this] { return ChestRules::fromGameDetails(context_.options.gameDetails); };
    if (!a.startingChestsGiven) {
        // The flag belongs to the account, not to the connection, so a player who connects again
        // does not get the starting chests twice.
        a.startingChestsGiven = true;
        const ChestRules r = rules();
        for (LootboxType type : context_.options.startingChests) r.give(a, type);
    }
    ChestRules::settle(a, now);

    if (messageAs<GetMenuLootboxesArgs>(m)) {
        GetMenuLootboxesRes res;
        res.MenuLootboxes = listOf(a);
        res.CanSkipByAd = a.canSkipChestByAd;
        reply(id, res);
        return true;
    }
    if (const auto* open = messageAs<OpenMenuLootboxArgs>(m)) {
        OpenMenuLootboxRes res;
        MenuLootbox* chest = chestOf(a, open->LootboxID);
        // One chest may be opening at a time. Any pending chest refuses the request, including a
        // repeated request for that same chest.
        const bool another = std::any_of(a.menuLootboxes.begin(), a.menuLootboxes.end(),
                                         [](const MenuLootbox& c) { return c.State == MenuLootboxState::PENDING; });
        res.Result = chest && chest->State == MenuLootboxState::NOT_STARTED && !another;
        if (res.Result) {
            chest->State = MenuLootboxState::PENDING;
            chest->StartTime = now;
            // Converts milliseconds to ticks of 100 nanoseconds: three hours are 10,800,000 ms and
            // become 108,000,000,000 ticks.
            chest->EndTime = now + platform::TimeSpan(rules().kindOf(chest->Type).durationMs * 10000);
        }
        res.MenuLootboxes = listOf(a);
        reply(id, res);
        return true;
    }
    if (const auto* skip = messageAs<SkipMenuLootboxByGemArg>(m)) {
        SkipMenuLootboxByGemRes res;
        MenuLootbox* chest = chestOf(a, skip->LootboxID);
        if (chest && chest->State == MenuLootboxState::PENDING) {
            // End time and price are reported for a pending chest even if the player cannot pay,
            // in which case Result is false and nothing is deducted.
            res.EndTime = chest->EndTime;
            res.GemsNeeded = rules().gemsFor(chest->EndTime - now);
            res.Result = a.player.Gem >= res.GemsNeeded;
            if (res.Result) {
                a.player.Gem -= res.GemsNeeded;
                chest->EndTime = now;
                // Set here directly, so that the list in this same reply already shows the chest
                // as ready.
                chest->State = MenuLootboxState::READY;
            }
        }
        res.MenuLootboxes = listOf(a);
        reply(id, res);
        return true;
    }
    if (const auto* skip = messageAs<SkipMenuLootboxByAdArg>(m)) {
        SkipMenuLootboxByAdRes res;
        MenuLootbox* chest = chestOf(a, skip->LootboxID);
        if (chest && chest->State == MenuLootboxState::PENDING && a.canSkipChestByAd) {
            // Reports the end time from before the cut, while the list in the reply holds the new
            // one. With 40 minutes left, the list shows an end 20 minutes from now.
            res.EndTime = chest->EndTime;
            // A video takes half of what is left; one video per chest.
            chest->EndTime = now + platform::TimeSpan((chest->EndTime - now).ticks() / 2);
            a.canSkipChestByAd = false;
            if (!a.startingChestsGiven) {
        a.startingChestsGiven = true;
        const ChestRules r = rules();
        for (LootboxType type : context_.options.startingChests) r.give(a, type);
    }
    ChestRules::settle(a, now);
        }
        res.CanSkipByAd = a.canSkipChestByAd;
        res.MenuLootboxes = listOf(a);
        reply(id, res);
        return true;
    }
    if (const auto* claim = messageAs<ClaimMenuLootboxArg>(m)) {
        ClaimMenuLootboxRes res;
        MenuLootbox* chest = chestOf(a, claim->LootboxID);
        if (chest && chest->State == MenuLootboxState::READY) {
            res.Result = true;
            // The counter goes up before it is added, so successive openings use different seeds
            // and a repeated run can reproduce them. With seed 100 and two chests opened so far,
            // this one uses 103. Free chests advance the same counter.
            res.Lootbox = rules().contentsOf(a, chest->Type, context_.options.seed + ++a.chestsOpened);
            creditLootbox(a, *res.Lootbox);
            // Comes after the contents are worked out, because chest points into this list and
            // must not be used once its element is erased.
            std::erase_if(a.menuLootboxes, [id = claim->LootboxID](const MenuLootbox& c) { return c.ID == id; });
            // The next chest may be shortened by a video again.
            a.canSkipChestByAd = true;
        }
        res.MenuLootboxes = listOf(a);
        reply(id, res);
        return true;
    }
    if (messageAs<GetDailyRewardStatusArgs>(m)) {
        GetDailyRewardStatusRes res;
        res.IsReady = dailyReady(a, now);
        res.RewardState = a.dailyRewardDay;
        if (a.lastDailyRewardClaim) res.LastRewardTime = *a.lastDailyRewardClaim;
        reply(id, res);
        return true;
    }
    if (messageAs<ClaimDailyRewardArgs>(m)) {
        ClaimDailyRewardRes res;
        const ChestRules r = rules();
        // The second condition covers a configuration without daily rewards, and it also keeps the
        // modulo below from dividing by zero.
        if (dailyReady(a, now) && dayCount(r) > 0) {
            Lootbox loot;
            loot.Coin = at(r.dailyRewardCoins, a.dailyRewardDay);
            loot.Gem = at(r.dailyRewardGems, a.dailyRewardDay);
            loot.Ticket = at(r.dailyRewardTickets, a.dailyRewardDay);
            if (!context_.options.dailyRewardShells.empty()) {
                loot.Weapons.emplace();
                for (const auto& [shell, count] : context_.options.dailyRewardShells) loot.Weapons->append(shell, count);
            }
            creditLootbox(a, loot);
            a.lastDailyRewardClaim = now;
            a.player.RewardTime = now;
            // Moves on only after the amounts of the current day have been read. In a cycle of 7,
            // day index 6 is followed by 0.
            a.dailyRewardDay = (a.dailyRewardDay + 1) % dayCount(r);
            res.lootbox = loot;
        } else {
            platform::Log::infof("[testserver] connection {}: the daily reward is not due", number_);
        }
        reply(id, res);
        return true;
    }
    if (messageAs<GetFreeChestStateArgs>(m)) {
        GetFreeChestStateRes res;
        res.HasFreeChest = context_.options.hasFreeChest;
        // An account without a stored ready time counts as ready at once.
        res.IsReady = res.HasFreeChest && (!a.freeChestReadyAt || *a.freeChestReadyAt <= now);
        res.ReadyDate = a.freeChestReadyAt.value_or(now);
        reply(id, res);
        return true;
    }
    if (messageAs<ClaimFreeChestArgs>(m)) {
        ClaimFreeChestRes res;
        // Repeats the test of the state request, because the client may claim without asking first
        // or after its answer has gone stale.
        res.Result = context_.options.hasFreeChest && (!a.freeChestReadyAt || *a.freeChestReadyAt <= now);
        if (res.Result) {
            res.RewardType = context_.options.freeChestReward;
            res.Lootbox = freeChestContents(rules(), a, res.RewardType, context_.options.seed + ++a.chestsOpened);
            creditLootbox(a, *res.Lootbox);
            // The wait counts from the claim, not from when the chest became ready: 4 configured
            // hours give 14,400 seconds from now.
            a.freeChestReadyAt = now.addSeconds(context_.options.freeChestHours * 3600);
            countDailyMission(DailyMissionItem::FREE_CHEST);
        }
        res.NextReadyDate = a.freeChestReadyAt.value_or(now);
        reply(id, res);
        return true;
    }
    return false;
}
