/*
 * Keeps the server's game configuration next to the shell assets loaded from the resource folder
 * and answers lookups on both. The shells are loaded once on waking; a configuration that arrives
 * later replaces the previous one whole and writes its stats into those same shell objects.
 * Lookups by id scan from the front and give null, zero or an empty value for an unknown id, so
 * callers need no separate check that a configuration has arrived. Tank pointers handed out point
 * into the current configuration and must not be kept across its replacement.
 */
#include "data/GameResourcesHolder.h"

#include "data/GameAnalyticsScript.h"
#include "data/VideoAdManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Singleton.h"

#include <fmt/format.h>

#include <algorithm>

platform::Ref<GameResourcesHolder> GameResourcesHolder::instance;

void GameResourcesHolder::awake() {
    // A later copy stops here, before it loads any shells or builds its badge list.
    if (!platform::registerLongLived(this, instance)) return;
    gameDetails = GameDetails{};
    badges.clear();
    for (int i = 0; i < badgeCount; ++i) badges.push_back("Badges/Badge" + std::to_string(i));
    loadShells();
}

void GameResourcesHolder::start() {
    platform::Log::info("MARKET : GOOGLEPLAY");
    appUrl = storePageUrl;
    if (reporter) reporter->setActive(false);
}

// Builds new shell objects from the assets, so server stats copied earlier are gone after another
// call until editShells runs again.
void GameResourcesHolder::loadShells() {
    loadedShells_.clear();
    for (const auto& [name, data] : platform::Resources::loadAllJson(shellsFolder)) {
        loadedShells_.push_back(AbsShell::fromAsset(name, data));
    }
    // The catalogue shares its objects with loadedShells_, so stats written by editShells also
    // show through getShellAsset. Id 500 is included, 501 is not.
    shells.clear();
    for (const auto& shell : loadedShells_)
        if (shell->id <= maxCatalogueShellId) shells.push_back(shell);
    // The order comes from the levels in the assets; editShells may change levelNeeded later but
    // does not sort again.
    std::stable_sort(shells.begin(), shells.end(),
                     [](const auto& a, const auto& b) { return a->levelNeeded < b->levelNeeded; });
}

void GameResourcesHolder::setGameDetails(const std::string& data) {
    std::string error;
    auto parsed = GameDetails::parse(data, &error);
    // Parsing went into a local value, so a rejected text leaves the configuration, XP table and
    // shells as they were.
    if (!parsed) {
        GameAnalyticsScript::reportCritical("GameResourcesHolder: the configuration was not taken: " + error);
        return;
    }
    gameDetails = std::move(*parsed);
    levelXpArray = gameDetails.levelXps;
    // Reads gameDetails.weapons, so it has to follow the move above.
    editShells();
    if (!VideoAdManager::instance) return;
    try {
        VideoAdManager::instance->initializeVideoServices(gameDetails.videoAdServices);
    } catch (...) {
        // The ad services are optional: the configuration stays in place whatever they do.
    }
}

void GameResourcesHolder::editShells() {
    for (const auto& shell : shells) {
        const Weapon* weapon = findShellModel(gameDetails.weapons, shell->id);
        // A shell the configuration does not list keeps the stats it has, from its asset or from
        // an earlier configuration.
        if (!weapon) continue;
        shell->shellNameEn = weapon->name;
        shell->levelNeeded = weapon->levelNeeded;
        shell->damage = Holmgate::Float(static_cast<float>(weapon->damage));
        shell->damageRange = Holmgate::Integer(weapon->damageR);
        shell->countInRound = Holmgate::Integer(weapon->capacity);
        shell->price = Holmgate::Integer(weapon->price);
        shell->totalDamage = Holmgate::Integer(weapon->totalDamage);
    }
}

// The first entry wins when ids repeat. The result points into the given vector and lasts only as
// long as that vector is unchanged.
const Weapon* GameResourcesHolder::findShellModel(const std::vector<Weapon>& weapons, int shellId) {
    for (const Weapon& w : weapons)
        if (w.id == shellId) return &w;
    return nullptr;
}

// Searches the catalogue only, so the id of a sub-shell gives null even though its asset is
// loaded.
std::shared_ptr<AbsShell> GameResourcesHolder::getShellById(int shellId) const {
    for (const auto& shell : shells)
        if (shell->id == shellId) return shell;
    return nullptr;
}

std::shared_ptr<AbsShell> GameResourcesHolder::getShellAsset(const std::string& assetName) const {
    for (const auto& shell : loadedShells_)
        if (shell->assetName == assetName) return shell;
    return nullptr;
}

std::optional<std::string> GameResourcesHolder::findChatItemSprite(const std::string& name) const {
    const std::string path = chatEmojiFolder + name;
    // The extension is added only for the existence check; the returned path goes without it.
    if (!platform::Resources::filePath(path + ".png")) return std::nullopt;
    return path;
}

// With the table {0, 100, 250}, level 1 reads index 0 and gives 0, level 3 gives 250, and level 4
// is reported and gives the last entry, 250. Level 0 or below gives the first entry.
int GameResourcesHolder::getPreviousLevelXp(int playerLevel) const {
    if (levelXpArray.empty()) return 0;
    const int index = playerLevel - 1;
    if (index < 0) return levelXpArray.front();
    if (index >= static_cast<int>(levelXpArray.size())) {
        GameAnalyticsScript::reportCritical(fmt::format("getPreviousLevelXp: level {} is past the XP table of {} levels",
                                                        playerLevel, levelXpArray.size()));
        return levelXpArray.back();
    }
    return levelXpArray[static_cast<size_t>(index)];
}

// With {0, 100, 250}, level 1 reads index 2 and gives 250; level 2 runs past the end and gives 2 *
// 250 = 500, without a report.
int GameResourcesHolder::getNextLevelXp(int playerLevel) const {
    if (levelXpArray.empty()) return 0;
    const int index = std::max(playerLevel + 1, 0);
    if (index < static_cast<int>(levelXpArray.size())) return levelXpArray[static_cast<size_t>(index)];
    return 2 * levelXpArray.back();
}

// With {0, 100, 250}, level 0 gives 250 and level 1 is already past the end, giving 4 * 250 =
// 1000.
int GameResourcesHolder::getNextOfNextLevelXp(int playerLevel) const {
    if (levelXpArray.empty()) return 0;
    const int index = std::max(playerLevel + 2, 0);
    if (index < static_cast<int>(levelXpArray.size())) return levelXpArray[static_cast<size_t>(index)];
    return 4 * levelXpArray.back();
}

std::string GameResourcesHolder::getBadge(int playerLevel) const {
    // clampBadge returns 0 for an empty list too, so the index is usable only after this check.
    if (badges.empty()) return {};
    return badges[static_cast<size_t>(clampBadge(playerLevel))];
}

int GameResourcesHolder::clampBadge(int level) const {
    // The inner max keeps the upper bound from becoming -1 on an empty list, which std::clamp does
    // not allow. With 31 badges, level 45 gives 30 and level -2 gives 0.
    return std::clamp(level, 0, std::max(static_cast<int>(badges.size()) - 1, 0));
}

const Tank* GameResourcesHolder::findTankWithId(int id) const {
    for (const Tank& tank : gameDetails.tanks)
        if (tank.id == id) return &tank;
    return nullptr;
}

int GameResourcesHolder::getTankFeulDecrementAmount(int tankID) const {
    const Tank* tank = findTankWithId(tankID);
    return tank ? tank->fuelUsage : 0;
}

float GameResourcesHolder::getTankSpeed(int tankID) const {
    const Tank* tank = findTankWithId(tankID);
    return tank ? tank->speed : 0;
}

float GameResourcesHolder::getTankScale(int tankID) const {
    const Tank* tank = findTankWithId(tankID);
    return tank ? tank->size : 0;
}

// Returns a copy, which stays valid when the configuration is replaced.
std::vector<int> GameResourcesHolder::getTankSpecialWeapons(int tankID) const {
    const Tank* tank = findTankWithId(tankID);
    return tank ? tank->weapons : std::vector<int>{};
}

std::optional<std::string> GameResourcesHolder::getTankSkinNameWithId(int tankId, int skinId) const {
    const Tank* tank = findTankWithId(tankId);
    if (!tank) return std::nullopt;
    for (const TankSkin& skin : tank->skins)
        if (skin.id == skinId) return skin.spriteName;
    return std::nullopt;
}
