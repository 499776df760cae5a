// PlayerPropsManager: owned shells and the shells of a battle.
#include "data/PlayerPropsManager.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/SaturatingInt.h"
#include "data/ServerSendHook.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace {

constexpr const char* noShellLine = "No shell with this id!";

// Adds in 64 bits, so several counts near the int limit cannot wrap; callers compare the wide sum
// or clamp it themselves.
int64_t sumOf(const std::vector<ShellCount>& entries) {
    int64_t sum = 0;
    for (const ShellCount& e : entries) sum += e.count;
    return sum;
}

} // namespace

// Without a resources holder each id is unknown and the result is null, so callers must test it
// before use.
std::shared_ptr<AbsShell> PlayerPropsManager::findShellById(int id) const {
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(id) : nullptr;
}

// The pointer leads into the player's shell list and lets callers edit the count in place. It
// becomes invalid once the list grows, so don't keep it across an insertion. Entries without a
// shell are passed over.
ShellCount* PlayerPropsManager::ownedEntry(int id) const {
    for (ShellCount& entry : player->shellCounts)
        if (entry.shell && entry.shell->id == id) return &entry;
    return nullptr;
}

int PlayerPropsManager::getShellCount(int id) const {
    // The id is checked against the shell catalogue first, so an id missing there gives 0 even if
    // the player has an entry for it.
    if (!findShellById(id)) {
        platform::Log::info(noShellLine);
        return 0;
    }
    const ShellCount* entry = ownedEntry(id);
    return entry ? entry->count : 0;
}

void PlayerPropsManager::increaseShell(int id, const std::string& itemType, const std::string& itemId,
                                       const std::string& designEventString, int count, bool sendGAResourceEvent) {
    auto shell = findShellById(id);
    if (!shell) {
        platform::Log::info(noShellLine);
        return;
    }
    // Adding to an existing entry keeps one entry per shell id, which matters because the lookup
    // stops at the first match.
    if (ShellCount* entry = ownedEntry(id)) {
        entry->count = SaturatingInt::add(entry->count, count);
    } else {
        player->shellCounts.emplace_back(shell, count);
    }
    auto* analytics = GameAnalyticsScript::instance.get();
    if (!analytics) return;
    // The flag governs only the resource event; the design event below is sent either way.
    if (sendGAResourceEvent) analytics->weaponSource(itemType, itemId, count);
    analytics->designEvent("Weapon:WeaponEarned:" + designEventString + ":" + shell->shellNameEn);
}

// Does nothing if the player has no entry for the id. An entry that reaches zero stays in the
// list, and fillInGameShells passes over it.
void PlayerPropsManager::decreaseShell(int id, int count) {
    if (ShellCount* entry = ownedEntry(id)) entry->count = SaturatingInt::subtract(entry->count, count);
}

// Changes only the battle stock; the owned count has to be lowered separately through
// decreaseShell.
void PlayerPropsManager::decreaseInGameShell(int id, int count) {
    for (ShellCount& entry : player->inGameShellCounts) {
        if (entry.shell && entry.shell->id == id) {
            entry.count = SaturatingInt::subtract(entry.count, count);
            return;
        }
    }
}

// Sends the purchase first and then applies it locally without waiting for a result or checking
// the balance. The price covers the whole purchase and isn't multiplied by the count: 20 shells at
// price 500 take 500 coins. The final false keeps the purchase from also being reported as a
// weapon source.
void PlayerPropsManager::buyShell(const std::string& shellName, int id, int price, int count) {
    ServerSendHook::sendBuyBullet(id, count);
    decreaseCoin(price, "Weapon", shellName);
    increaseShell(id, "", shellName, "Armory", count, false);
}

// Sets counts rather than adding to them, and only for shells the player already has an entry for.
// Ids without an entry are ignored, and entries missing from the map keep their count.
void PlayerPropsManager::syncWeapons(const Player::WeaponMap& weapons) {
    for (const auto& [shellId, count] : weapons)
        for (ShellCount& entry : player->shellCounts)
            if (entry.shell && entry.shell->id == shellId) entry.count = count;
}

// Rebuilds the battle stock from the owned shells, so anything spent from the earlier stock is
// forgotten. Only common weapons and the current tank's special ones qualify, each capped at its
// countInRound: with a cap of 10, owning 25 gives 10 and owning 4 gives 4.
void PlayerPropsManager::fillInGameShells() {
    std::vector<ShellCount> inGame;
    std::set<int> allowed(config().commonWeapons.begin(), config().commonWeapons.end());
    if (GameResourcesHolder::instance) {
        for (int id : GameResourcesHolder::instance->getTankSpecialWeapons(player->currentTankId)) allowed.insert(id);
    }
    std::set<int> taken;
    for (const ShellCount& owned : player->shellCounts) {
        if (owned.count == 0 || !owned.shell) continue;
        const int id = owned.shell->id;
        // If the owned list holds the same id twice, the first entry that isn't zero wins.
        if (taken.count(id) || !allowed.count(id)) continue;
        taken.insert(id);
        inGame.emplace_back(owned.shell, std::min(owned.count, static_cast<int>(owned.shell->countInRound)));
    }
    // Ordering by id makes getFirstHavingInGameShell pick the lowest id still in stock. The
    // comparison may dereference the shells because entries without one were dropped above.
    std::stable_sort(inGame.begin(), inGame.end(),
                     [](const ShellCount& a, const ShellCount& b) { return a.shell->id < b.shell->id; });
    player->inGameShellCounts = std::move(inGame);
}

bool PlayerPropsManager::hasInGameShell(const AbsShell& shell) const {
    for (const ShellCount& entry : player->inGameShellCounts)
        if (entry.shell && entry.shell->id == shell.id && entry.count > 0) return true;
    return false;
}

std::shared_ptr<AbsShell> PlayerPropsManager::getFirstHavingInGameShell() const {
    const auto& list = player->inGameShellCounts;
    for (const ShellCount& entry : list)
        if (entry.count > 0) return entry.shell;
    // When all stacks are spent, the first entry's shell is returned all the same, so a result
    // doesn't prove there is ammunition. An empty list gives null.
    return list.empty() ? nullptr : list.front().shell;
}

bool PlayerPropsManager::doesPlayerHaveEnoughShells(common::duneforge::GameEventType eventType,
                                                    common::duneforge::GameMode gameMode) {
    using common::duneforge::GameEventType;
    using common::duneforge::GameMode;
    // These modes pass without looking at the stock, and they leave the battle list as it was.
    if (eventType == GameEventType::SINGLE_INFINITE_WEAPON || gameMode == GameMode::Training ||
        gameMode == GameMode::Realtime) {
        return true;
    }
    fillInGameShells();
    // Refilling first makes the check use current ownership, but it also replaces the battle list
    // as a side effect. The division is in integers, so 9 turns require 4 shells.
    return sumOf(player->inGameShellCounts) >= config().turnsInRound / 2;
}

bool PlayerPropsManager::doesPlayerHaveOneShell() {
    fillInGameShells();
    return sumOf(player->inGameShellCounts) > 0;
}

int PlayerPropsManager::getTotalBulletsCount() const {
    const int sum = SaturatingInt::clamp(sumOf(player->shellCounts));
    platform::Log::info("Shells sum: " + std::to_string(sum));
    return sum;
}

// Always appends, even when the id is already listed, and an unknown id is stored with a null
// shell. Lookups by id pass over such an entry.
void PlayerPropsManager::addInGameShell(int shellId, int count) {
    player->inGameShellCounts.emplace_back(findShellById(shellId), count);
}

// Reads alternating ids and counts: "3,10,7,5" gives 10 of shell 3 and 5 of shell 7. One bad
// number rejects the whole text, so callers don't receive a partial list.
std::optional<std::vector<ShellCount>> PlayerPropsManager::shellsStringToShellCount(
    const std::optional<std::string>& bullets) const {
    if (!bullets || bullets->empty()) return std::nullopt;
    std::vector<int> numbers;
    std::string_view rest = *bullets;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        int value = 0;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part. "5x", " 5" and the empty part after a trailing
        // comma all fail, since from_chars skips no spaces and reports an error on empty input.
        if (ec != std::errc() || end != part.data() + part.size()) {
            GameAnalyticsScript::reportCritical("shellsStringToShellCount: not a list of numbers: " + *bullets);
            return std::nullopt;
        }
        numbers.push_back(value);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    std::vector<ShellCount> out;
    // Stepping in pairs drops a last id that has no count: "3,10,7" gives a single stack.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2) out.emplace_back(findShellById(numbers[i]), numbers[i + 1]);
    return out;
}
