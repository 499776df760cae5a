/*
 * Reads the chest and daily reward settings out of the game configuration and applies them to an
 * account's chest slots, contents and gem prices. The parsed object holds configuration only; the
 * chests, their id counter and the balance live in the account passed in. A chest enters through
 * give as NOT_STARTED, and settle turns one that is PENDING into READY once its end time has come,
 * so settle has to run before a chest's state is relied on. contentsOf only works out a reward,
 * and creditLootbox is the separate step that pays it.
 */
#include "tools/testserver/ChestRules.h"

#include "tools/testserver/SeededRandom.h"

#include "platform/core/Clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

namespace {

int readInt(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    // Fractional numbers pass the check too and are cut to whole ones, so 2.7 reads as 2.
    return it != j.end() && it->is_number() ? it->get<int>() : fallback;
}

std::vector<int> readInts(const nlohmann::json& j, const char* key) {
    std::vector<int> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(v.get<int>());
    return out;
}

} // namespace

ChestRules ChestRules::fromGameDetails(const std::string& text) {
    ChestRules r;
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the defaults below.
    const auto j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return r;
    if (auto infos = j.find("menuLootboxInfos"); infos != j.end() && infos->is_object()) {
        r.maxSlot = readInt(*infos, "maxSlot", r.maxSlot);
        if (auto details = infos->find("menuLootboxDetails"); details != infos->end() && details->is_array())
            for (const auto& d : *details) {
                // Each array element adds a kind, even one with no usable fields, because kindOf
                // takes the position as the chest type.
                Kind k;
                k.durationMs = readInt(d, "duration", static_cast<int>(k.durationMs));
                k.minCoin = readInt(d, "minCoin", 0);
                k.maxCoin = readInt(d, "maxCoin", 0);
                k.minGem = readInt(d, "minGem", 0);
                k.maxGem = readInt(d, "maxGem", 0);
                k.bulletCount = readInts(d, "bulletCount");
                r.kinds.push_back(k);
            }
    }
    if (auto units = j.find("timeToGemUnits"); units != j.end() && units->is_array())
        for (const auto& v : *units)
            if (v.is_number()) r.timeToGemUnits.push_back(v.get<double>());
    if (auto value = j.find("timeValue"); value != j.end() && value->is_object())
        r.lootboxTimeValue = readInt(*value, "lootbox", r.lootboxTimeValue);
    r.dailyRewardCoins = readInts(j, "dailyRewardCoins");
    r.dailyRewardGems = readInts(j, "dailyRewardGems");
    r.dailyRewardTickets = readInts(j, "dailyRewardTickets");
    return r;
}

const ChestRules::Kind& ChestRules::kindOf(LootboxType type) const {
    // Static, so the returned reference stays valid; it stands for a one-hour chest with empty
    // ranges. A negative type becomes a huge index and ends up here as well.
    static const Kind none;
    const auto i = static_cast<std::size_t>(type);
    return i < kinds.size() ? kinds[i] : none;
}

int ChestRules::gemsFor(platform::TimeSpan left) const {
    if (left.ticks() <= 0 || timeToGemUnits.size() < 4) return 0;
    // Anchor times in seconds: a minute, an hour, a day, seven days.
    static constexpr double at[4] = {60, 3600, 86400, 604800};
    const double s = left.totalSeconds();
    double price = timeToGemUnits[3];
    if (s <= at[0]) price = timeToGemUnits[0];
    else
        for (int i = 1; i < 4; ++i)
            if (s <= at[i]) {
                // With prices of 1 for a minute and 20 for an hour, 1830 seconds gives f = 1770 /
                // 3540 = 0.5 and a price of 10.5, rounded up to 11 before the multiplier. Waits
                // beyond seven days keep the seven-day price.
                const double f = (s - at[i - 1]) / (at[i] - at[i - 1]);
                price = timeToGemUnits[i - 1] + f * (timeToGemUnits[i] - timeToGemUnits[i - 1]);
                break;
            }
    return static_cast<int>(std::ceil(price)) * std::max(1, lootboxTimeValue);
}

void ChestRules::settle(Account& account, platform::DateTime now) {
    for (auto& chest : account.menuLootboxes)
        if (chest.State == MenuLootboxState::PENDING && chest.EndTime <= now) chest.State = MenuLootboxState::READY;
}

bool ChestRules::give(Account& account, LootboxType type) const {
    if (static_cast<int>(account.menuLootboxes.size()) >= maxSlot) return false;
    MenuLootbox chest;
    // The id is taken after the slot check, so a refused chest uses none up.
    chest.ID = account.nextMenuLootboxId++;
    chest.Type = type;
    chest.State = MenuLootboxState::NOT_STARTED;
    account.menuLootboxes.push_back(chest);
    return true;
}

Lootbox ChestRules::contentsOf(const Account& account, LootboxType type, std::uint32_t seed) const {
    const Kind& k = kindOf(type);
    SeededRandom random(seed);
    Lootbox loot;
    // All draws come from one generator, so their order is part of what a seed yields. The max
    // calls turn a reversed range such as 5 to 2 into 5 to 5.
    loot.Coin = random.between(k.minCoin, std::max(k.minCoin, k.maxCoin));
    loot.Gem = random.between(k.minGem, std::max(k.minGem, k.maxGem));
    const int lo = k.bulletCount.empty() ? 0 : k.bulletCount.front();
    const int hi = k.bulletCount.empty() ? 0 : k.bulletCount.back();
    int shells = random.between(lo, std::max(lo, hi));
    if (shells > 0 && !account.weapons.empty()) {
        loot.Weapons.emplace();
        // Up to three kinds, the shells shared out among them.
        const int kinds = std::min<int>(3, static_cast<int>(account.weapons.size()));
        for (int i = 0; i < kinds && shells > 0; ++i) {
            // The last kind takes the remainder: 10 shells over three kinds become 3, 3 and 4. The
            // minimum of 1 lets 2 shells go to two kinds before the loop stops.
            const int count = i + 1 == kinds ? shells : std::max(1, shells / (kinds - i));
            loot.Weapons->append(account.weapons[static_cast<std::size_t>(i)].first, count);
            shells -= count;
        }
    }
    return loot;
}

platform::DateTime ChestRules::now(const TestServerOptions& options, double clockSeconds) {
    if (options.utcStart) return options.utcStart->addSeconds(clockSeconds);
    return platform::SystemClock().utcNow();
}

void creditLootbox(Account& account, const Lootbox& loot) {
    account.player.Coin += loot.Coin;
    account.player.Gem += loot.Gem;
    account.player.Ticket += loot.Ticket;
    if (!loot.Weapons) return;
    for (const auto& [id, count] : *loot.Weapons) {
        auto it = std::find_if(account.weapons.begin(), account.weapons.end(), [id = id](const auto& w) { return w.first == id; });
        // New kinds go to the end, which leaves the front of the list, where contentsOf picks its
        // shells, unchanged.
        if (it == account.weapons.end()) account.weapons.emplace_back(id, count);
        else it->second += count;
    }
}
