// The menu's requests on the test server: the lost-shells refund, invite codes, the leaderboard prizes
// and their claim, the social-join prizes, purchases from the configuration's shop and coins for a video.
#include "tools/testserver/GameSession.h"

#include "tools/testserver/MessageCast.h"

#include "platform/core/Log.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/FriendMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/ShopMessages.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

using namespace common::duneforge;

namespace {

// Searched in this order, and the first pack with the wanted SKU wins, so a SKU that stands in two
// lists is always sold from the earlier one.
const char* const shopLists[] = {"gemToCoinPacks", "gemToTicketPacks", "newXpFactorPacks", "gemPacks", "coinPacks"};
// The market packs: bought with real money, so their token comes from the store.
bool isMarketList(std::string_view list) { return list == "gemPacks" || list == "coinPacks"; }

// A pack together with the kind of list it came from. The item itself doesn't say who takes the
// payment, yet both the token check and the charge depend on it.
struct FoundPack {
    DuneforgeShopItem item;
    bool market = false;
};

// Absent keys become zero or empty, so a pack in the configuration needs to name only what it
// gives.
DuneforgeShopItem packOf(const nlohmann::json& j) {
    DuneforgeShopItem p;
    p.SKU = j.value("SKU", std::string());
    p.Price = j.value("Price", 0);
    p.Gems = j.value("Gems", 0);
    p.Coins = j.value("Coins", 0);
    p.Tickets = j.value("Tickets", 0);
    p.Tag = j.value("Tag", std::string());
    p.XpFactor = j.value("XpFactor", 0.0f);
    p.XpFactorDuration = j.value("XpFactorDuration", 0);
    p.PurchaseCurrency = static_cast<PurchaseCurrency>(j.value("PurchaseCurrency", 0));
    p.Token = j.value("Token", std::string());
    // Stays unset when the key is absent or not an array, which lets grant stop before its shell
    // loop.
    if (j.contains("WeaponCounts") && j["WeaponCounts"].is_array()) {
        std::vector<std::optional<WeaponCount>> weapons;
        for (const auto& w : j["WeaponCounts"]) weapons.push_back(WeaponCount{w.value("ID", 0), w.value("Count", 0)});
        p.WeaponCounts = std::move(weapons);
    }
    return p;
}

// Parsing is told not to throw: malformed text gives a discarded value, which is no object, so it
// ends as "not found" like an unknown SKU. The JSON is const, and reading an absent key of a const
// object with [] is undefined, so contains has to be asked first.
std::optional<FoundPack> findPack(const std::string& gameDetails, const std::string& sku) {
    const auto j = nlohmann::json::parse(gameDetails, nullptr, false);
    if (!j.is_object() || !j.contains("shop") || !j["shop"].is_object()) return std::nullopt;
    for (const char* list : shopLists) {
        // value returns a copy, and the const reference keeps that copy alive for the loop. A list
        // missing from the shop becomes an empty array and is passed over.
        const auto& packs = j["shop"].value(list, nlohmann::json::array());
        for (const auto& pack : packs)
            if (pack.is_object() && pack.value("SKU", std::string()) == sku) return FoundPack{packOf(pack), isMarketList(list)};
    }
    return std::nullopt;
}

// Falls back when the text is malformed, the key is absent or the value isn't a whole number. A
// value written as 150.0 counts as a float, so it gives the fallback too.
int configInt(const std::string& gameDetails, const char* key, int fallback) {
    const auto j = nlohmann::json::parse(gameDetails, nullptr, false);
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<int>() : fallback;
}

// Keeps a balance between 0 and the largest 32-bit value. The sum is made in 64 bits so that it
// can't overflow before the clamp: 100 with -150 gives 0, and 2147483600 with 100 gives
// 2147483647.
void add(std::int32_t& balance, std::int32_t amount) {
    const auto sum = static_cast<long long>(balance) + amount;
    balance = static_cast<std::int32_t>(std::clamp<long long>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

// Why a purchase is refused; empty when it goes through.
std::string refusal(const Account& a, const FoundPack& pack, const std::optional<std::string>& token,
                    const std::string& marketPrefix) {
    // A request without a token is treated like one with an empty token.
    const std::string given = token.value_or("");
    if (pack.market) {
        // The token has to start with the prefix and go on after it. With the prefix "abc-",
        // "abc-7" passes, while "abc-" alone and "7abc-" are refused. No balance is looked at,
        // since the account doesn't pay for these packs.
        if (given.rfind(marketPrefix, 0) != 0 || given.size() == marketPrefix.size()) return "INVALID_TOKEN";
        return {};
    }
    // Packs paid from the account must repeat the token of their configuration entry. This comes
    // before the price, so a wrong token is reported even when the balance is too low as well.
    if (given != pack.item.Token.value_or("")) return "INVALID_TOKEN";
    const bool gems = pack.item.PurchaseCurrency == PurchaseCurrency::GEM;
    // A balance equal to the price is enough: 100 coins buy a pack for 100. Every currency other
    // than GEM is paid in coins, and grant must choose the same way or it would charge a balance
    // that wasn't checked.
    if ((gems ? a.player.Gem : a.player.Coin) < pack.item.Price) return gems ? "NOT_ENOUGH_GEM" : "NOT_ENOUGH_COIN";
    return {};
}

// Call only after refusal returned an empty text. Nothing is checked again here, and add would
// stop at zero instead of reporting that the price wasn't covered.
void grant(Account& a, const DuneforgeShopItem& item, bool market) {
    if (!market) add(item.PurchaseCurrency == PurchaseCurrency::GEM ? a.player.Gem : a.player.Coin, -item.Price);
    add(a.player.Gem, item.Gems);
    add(a.player.Coin, item.Coins);
    add(a.player.Ticket, item.Tickets);
    // A factor of 1 or less means the pack has no boost, so the player's present one stays. A new
    // boost replaces the old one and its duration; the two aren't added up.
    if (item.XpFactor > 1)
        a.player.XpFactor = XpFactor{item.XpFactor, platform::TimeSpan::fromParts(0, item.XpFactorDuration, 0, 0)};
    if (!item.WeaponCounts) return;
    for (const auto& w : *item.WeaponCounts) {
        if (!w) continue;
        // Raises the entry of a shell the account already has and appends one otherwise, so a
        // purchase never makes a second entry for the same ID.
        auto it = std::find_if(a.weapons.begin(), a.weapons.end(), [&](const auto& e) { return e.first == w->ID; });
        if (it == a.weapons.end()) a.weapons.emplace_back(w->ID, w->Count);
        else it->second += w->Count;
    }
}

} // namespace

// Returns true once a reply is sent and false when the message isn't one of these or needs a login
// first. The first two requests are answered from fixed values and so work without an account;
// everything after the account check reads or changes it.
bool GameSession::handleMenuMessage(std::int32_t id, int, const Pelto::Common::Message* m) {
    if (messageAs<GetLostWeaponsCostArgs>(m)) {
        GetLostWeaponsCostRes res;
        res.Result = true;
        res.Coin = 0; // this server never loses a battle's shells
        reply(id, res);
        return true;
    }
    if (messageAs<CheckAnyoneSubmittedInviteCodesArgs>(m)) {
        CheckAnyoneSubmittedInviteCodesRes res;
        // Makes the list present but empty, which differs from a list that is absent.
        res.Usernames.emplace();
        reply(id, res);
        return true;
    }
    if (!account_) return false;
    Account& a = *account_;
    if (messageAs<GetPlayerLeaderboardRewardsArgs>(m)) {
        GetPlayerLeaderboardRewardsRes res;
        res.Rewards.emplace();
        for (const auto& reward : context_.options.leaderboardRewards) {
            // A reward is known by its type and rank together. The claim below stores the same
            // pair, so a claimed reward drops out of this list on the next request.
            const std::pair key{reward.LeaderboardType, reward.Rank};
            if (std::find(a.claimedLeaderboardRewards.begin(), a.claimedLeaderboardRewards.end(), key) ==
                a.claimedLeaderboardRewards.end())
                res.Rewards->push_back(reward);
        }
        reply(id, res);
        return true;
    }
    if (const auto* claim = messageAs<ClaimLeaderboardRewardArgs>(m)) {
        ClaimLeaderboardRewardRes res;
        const std::pair key{claim->LeaderboardType, claim->Rank};
        const auto& rewards = context_.options.leaderboardRewards;
        const auto it = std::find_if(rewards.begin(), rewards.end(), [&](const LeaderboardReward& r) {
            return r.LeaderboardType == key.first && r.Rank == key.second;
        });
        const bool claimed = std::find(a.claimedLeaderboardRewards.begin(), a.claimedLeaderboardRewards.end(), key) !=
                             a.claimedLeaderboardRewards.end();
        // Pays only a configured reward that this account hasn't claimed. An unknown or repeated
        // claim changes nothing and gets the reply with its default fields.
        if (it != rewards.end() && !claimed) {
            a.claimedLeaderboardRewards.push_back(key);
            res.Result = true;
            // A reward configured without a box gets an empty one, so the two lines below can read
            // it and add zero.
            res.Lootbox = it->Lootbox.value_or(Lootbox{});
            add(a.player.Coin, res.Lootbox->Coin);
            add(a.player.Gem, res.Lootbox->Gem);
        }
        reply(id, res);
        return true;
    }
    if (const auto* social = messageAs<GetSocialPrizeArgs>(m)) {
        GetSocialPrizeRes res;
        res.Type = social->Type;
        // Paid once per social type and account. A repeat still gets a reply with the type, but no
        // box and no coins.
        if (std::find(a.socialPrizes.begin(), a.socialPrizes.end(), social->Type) == a.socialPrizes.end()) {
            a.socialPrizes.push_back(social->Type);
            // Every type other than TELEGRAM takes the other key. The 150 applies when the
            // configuration has no whole number there.
            const bool telegram = social->Type == SocialType::TELEGRAM;
            const int coins = configInt(context_.options.gameDetails, telegram ? "telegramPrize" : "instagramPrize", 150);
            add(a.player.Coin, coins);
            res.Result = true;
            res.Lootbox.emplace();
            res.Lootbox->Coin = coins;
        }
        reply(id, res);
        return true;
    }
    if (const auto* purchase = messageAs<PurchaseArgs>(m)) {
        PurchaseRes res;
        const auto pack = findPack(context_.options.gameDetails, purchase->SKU.value_or(""));
        // The pack is opened only when it was found; otherwise the error is set here and refusal
        // isn't called. The account changes only in the branch where this text is empty, so a
        // refused purchase costs nothing.
        const std::string refused =
            pack ? refusal(a, *pack, purchase->Token, context_.options.marketTokenPrefix) : std::string("UNKNOWN_SKU");
        if (refused.empty()) {
            grant(a, pack->item, pack->market);
            res.Result = true;
            res.ShopItem = pack->item;
        } else {
            res.Error = refused;
        }
        platform::Log::infof("[testserver] connection {}: purchase of {} {}", number_, purchase->SKU.value_or(""),
                             refused.empty() ? "granted" : refused);
        reply(id, res);
        return true;
    }
    if (messageAs<IncreaseCoinOnWatchedAdArgs>(m)) {
        IncreaseCoinOnWatchedAdRes res;
        // Without the setting the request is still answered, with 0 coins. The reply carries the
        // amount added, not the new balance.
        res.Coins = configInt(context_.options.gameDetails, "videoAdCoins", 0);
        add(a.player.Coin, res.Coins);
        reply(id, res);
        return true;
    }
    return false;
}
