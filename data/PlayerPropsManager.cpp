/*
 * Applies changes to the one shared Player in memory and moves account data, the snapshot and
 * small flags to and from local storage. Coins, gems, tickets and XP run through a single helper
 * that limits the sum and then reports it to analytics. Those changes are not written at once: the
 * whole player is serialised when the application loses focus. The interstitial calls instead load
 * their counter from storage each time, apply the reset, and only then judge or count. Battle and
 * screen code plug in through two callbacks, so both must cope with being unset.
 */
#include "data/PlayerPropsManager.h"

#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerModel.h"
#include "data/SaturatingInt.h"
#include "data/StorageKeys.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/store/CredentialStore.h"

#include <fmt/format.h>

platform::Ref<PlayerPropsManager> PlayerPropsManager::instance;

namespace {

// The callback lives in a function-local static, which is built on first use, so it can be set
// even while other files' globals are still being initialised.
std::function<bool()>& tutorialBattleQuery() {
    static std::function<bool()> query;
    return query;
}

std::function<void()>& labelRefresher() {
    static std::function<void()> refresher;
    return refresher;
}

GameAnalyticsScript* analytics() { return GameAnalyticsScript::instance.get(); }

} // namespace

void PlayerPropsManager::setTutorialBattleQuery(std::function<bool()> query) { tutorialBattleQuery() = std::move(query); }

// The first test is needed because calling an empty std::function throws std::bad_function_call.
// The answer is asked for anew on each call and not cached, so it follows the battle scene as it
// opens and closes.
bool PlayerPropsManager::isTutorialBattleOpen() { return tutorialBattleQuery() && tutorialBattleQuery()(); }

void PlayerPropsManager::setLabelRefresher(std::function<void()> refresher) { labelRefresher() = std::move(refresher); }

void PlayerPropsManager::awake() {
    // A copy that fails to register must leave here, before it sets up any state of its own.
    if (!platform::registerLongLived(this, instance)) return;
    player = std::make_shared<Player>();
}

void PlayerPropsManager::onApplicationFocus(bool focused) {
    if (!focused) savePlayerData();
}

// Looks the holder up on each call, so callers move from the defaults to the loaded configuration
// as soon as a holder exists. The defaults are static because the function returns a reference,
// which must outlive the call.
const GameDetails& PlayerPropsManager::config() {
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

// Account, snapshot and labels.

void PlayerPropsManager::setUsername(const std::optional<std::string>& userName) {
    DataPersistanceUtility::saveDataToPlayerPrefs(userName, StorageKeys::userName);
}

std::optional<std::string> PlayerPropsManager::getUsername() {
    return DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::userName);
}

// The password goes to the platform credential store, unlike the user name and email, which are
// kept in the preferences. A null password deletes the entry, so no stale one is left behind.
void PlayerPropsManager::setPassword(const std::optional<std::string>& password) {
    auto& store = platform::CredentialStore::current();
    if (password) {
        store.store(StorageKeys::password, *password);
    } else {
        store.remove(StorageKeys::password);
    }
}

std::optional<std::string> PlayerPropsManager::getPassword() {
    return platform::CredentialStore::current().read(StorageKeys::password);
}

void PlayerPropsManager::setEmail(const std::optional<std::string>& email) {
    DataPersistanceUtility::saveDataToPlayerPrefs(email, StorageKeys::email);
}

std::optional<std::string> PlayerPropsManager::getEmail() {
    return DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::email);
}

std::string PlayerPropsManager::playerModelJson() const { return JsonRecord::write(PlayerModel::from(*player)).dump(); }

void PlayerPropsManager::savePlayerData() const {
    try {
        // The JSON text is built before the save call starts, so an exception during serialisation
        // cannot touch what is already stored.
        DataPersistanceUtility::saveDataToPlayerPrefs(playerModelJson(), StorageKeys::playerData);
    } catch (const std::exception& e) {
        // The previous snapshot stays; the next loss of focus tries again.
        platform::Log::warningf("[PlayerPropsManager] snapshot not written: {}", e.what());
    }
}

void PlayerPropsManager::updateTextSetters() {
    if (labelRefresher()) labelRefresher()();
}

// The tutorial overrides everything and uses dots. Otherwise "onTest" splits players by group, and
// any other setting applies to everyone. For example, "onTest" with "group-a" gives "redLine",
// while a player without a group compares unequal and gets "dots". An unknown setting also ends as
// "dots".
std::string PlayerPropsManager::inputTypeOf(const Player& player) {
    if (isTutorialBattleOpen()) return "dots";
    const std::string& test = config().inputUITestResult;
    if (test == "onTest") return player.group == "group-a" ? "redLine" : "dots";
    return test == "redLine" ? "redLine" : "dots";
}

bool PlayerPropsManager::GetTurboModeActive() const { return player->hasTurboMode != 0 && !isTutorialBattleOpen(); }

void PlayerPropsManager::setXpFactor(float xpFactor, int xpFactorDuration) {
    player->playerXpFactor = common::duneforge::XpFactor{
        .Factor = xpFactor, .Duration = platform::TimeSpan::fromParts(0, xpFactorDuration, 0, 0)};
}

// Resources.

namespace {

using Report = void (GameAnalyticsScript::*)(const std::string&, const std::string&, int);

// Adds (sign +1) or takes (sign -1) `amount` and reports it with the facade's operation.
void changeBalance(Holmgate::Integer& balance, int sign, int amount, Report report, const std::string& itemType,
                   const std::string& itemId) {
    // Both operands are widened to 64 bits before the multiplication and the sum, so neither can
    // overflow before the clamp. For example, 2147483600 plus 100 becomes 2147483647, and 30 minus
    // 50 becomes -20.
    balance = SaturatingInt::clamp(static_cast<int64_t>(balance) + sign * static_cast<int64_t>(amount));
    // The report carries the requested amount without its sign, even if the clamp cut the real
    // change; the direction is told by which source or sink method was passed. Without an
    // analytics instance the balance still changes.
    if (auto* a = analytics()) (a->*report)(itemType, itemId, amount);
}

} // namespace

void PlayerPropsManager::increaseCoin(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->coin, +1, amount, &GameAnalyticsScript::coinSource, itemType, itemId);
}

void PlayerPropsManager::increaseGem(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->gem, +1, amount, &GameAnalyticsScript::gemSource, itemType, itemId);
}

void PlayerPropsManager::increaseTicket(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->tickets, +1, amount, &GameAnalyticsScript::ticketSource, itemType, itemId);
}

void PlayerPropsManager::increaseXp(int value, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->playerXp, +1, value, &GameAnalyticsScript::xpSource, itemType, itemId);
}

void PlayerPropsManager::decreaseCoin(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->coin, -1, amount, &GameAnalyticsScript::coinSink, itemType, itemId);
}

void PlayerPropsManager::decreaseGem(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->gem, -1, amount, &GameAnalyticsScript::gemSink, itemType, itemId);
}

void PlayerPropsManager::decreaseTicket(int amount, const std::string& itemType, const std::string& itemId) {
    changeBalance(player->tickets, -1, amount, &GameAnalyticsScript::ticketSink, itemType, itemId);
}

// Takes the three parts without checking that the player can afford them. A part that is zero
// changes nothing but still produces a sink report.
void PlayerPropsManager::decreaseCost(const common::duneforge::Cost& cost, const std::string& itemType,
                                      const std::string& itemId) {
    decreaseTicket(cost.Ticket, itemType, itemId);
    decreaseCoin(cost.Coin, itemType, itemId);
    decreaseGem(cost.Gem, itemType, itemId);
}

// Overwrites the balances and sends no analytics report, since nothing is earned or spent here.
// Gems come before coins in the parameters, and all three are ints, so swapped arguments would
// compile unnoticed.
void PlayerPropsManager::syncResources(int gems, int coins, int tickets) {
    player->gem = gems;
    player->coin = coins;
    player->tickets = tickets;
}

void PlayerPropsManager::openLootbox(const common::duneforge::Lootbox& lootbox, const std::string& itemType,
                                     const std::string& itemId, const std::string& weaponItemType,
                                     const std::string& weaponDesignEventString) {
    // The tests for a positive amount keep empty parts of the loot box from producing source
    // reports.
    if (lootbox.Coin > 0) increaseCoin(lootbox.Coin, itemType, itemId);
    if (lootbox.Gem > 0) increaseGem(lootbox.Gem, itemType, itemId);
    if (lootbox.Ticket > 0) increaseTicket(lootbox.Ticket, itemType, itemId);
    if (!lootbox.Weapons) return;
    for (const auto& [shellId, count] : *lootbox.Weapons) {
        // The shell is looked up here because its English name serves as the item id in the
        // report. An unknown id skips only that entry; the remaining weapons are still granted.
        const auto shell = findShellById(shellId);
        if (!shell) {
            platform::Log::info("No shell with this id!");
            continue;
        }
        increaseShell(shellId, weaponItemType, shell->shellNameEn, weaponDesignEventString, count, true);
    }
}

// Level, ownership and ads.

int PlayerPropsManager::getLevelNumber(float xp) {
    if (!GameResourcesHolder::instance) return 0;
    const std::vector<int>& table = GameResourcesHolder::instance->levelXpArray;
    // The index is a signed int so that an empty table starts at -1 and skips the loop; an
    // unsigned size minus one would wrap.
    for (int level = static_cast<int>(table.size()) - 1; level >= 0; --level)
        if (static_cast<float>(table[static_cast<size_t>(level)]) <= xp) return level;
    return 0;
}

bool PlayerPropsManager::hasAvatar(int id) const {
    const auto& owned = player->playerBoughtAvatars;
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}

bool PlayerPropsManager::hasTankSkin(int skinId) const {
    const auto* tank = getPlayerCurrentTankData();
    // With no current tank or no recorded skins, only skin 0 counts as owned.
    if (!tank || !tank->PlayerBoughtSkins || tank->PlayerBoughtSkins->empty()) return skinId == 0;
    const auto& skins = *tank->PlayerBoughtSkins;
    return std::find(skins.begin(), skins.end(), skinId) != skins.end();
}

// The pointer leads into the player's own tank list, so the purchase is recorded in the player
// directly. No price is taken here. The list is optional and has to be created before the first
// skin is added.
void PlayerPropsManager::BuyTankSkin(int skinId) {
    auto* tank = getPlayerCurrentTankData();
    if (!tank) return;
    if (!tank->PlayerBoughtSkins) tank->PlayerBoughtSkins.emplace();
    tank->PlayerBoughtSkins->push_back(skinId);
}

InterstitialAdHelper PlayerPropsManager::getLastWatchedAd() const {
    return InterstitialAdHelper::loadOrCreate(platform::Time::clock());
}

void PlayerPropsManager::applyDailyReset(InterstitialAdHelper& counter) const {
    const platform::CivilTime now = platform::Time::localNow().civil();
    // Rebuilding the date from year, month and day drops the time, which gives local midnight. The
    // stored ad time is local as well, so the two can be subtracted.
    const platform::DateTime today = platform::DateTime::fromCivil(now.year, now.month, now.day);
    if ((today - counter.lastWatchedAdTime).days() >= 1) {
        counter.adsWatched = 0;
        // Saved only when a reset took place. The counter is passed by reference, so the caller
        // goes on with the zeroed count and need not load it again.
        counter.save();
    }
}

bool PlayerPropsManager::canWatchInterstitialAd() const {
    InterstitialAdHelper counter = getLastWatchedAd();
    applyDailyReset(counter);
    const platform::CivilTime last = counter.lastWatchedAdTime.civil();
    platform::Log::infof("[PlayerPropsManager] adsWatched: {} last ad: {:04}-{:02}-{:02} {:02}:{:02}:{:02}, max ads: {}",
                         counter.adsWatched, last.year, last.month, last.day, last.hour, last.minute, last.second,
                         config().maxIntersAds);
    // The comparison is strict: with a maximum of 3, counts 0 to 2 allow another ad and 3 does
    // not.
    return counter.adsWatched < config().maxIntersAds;
}

void PlayerPropsManager::interstitialAdWatched() const {
    InterstitialAdHelper counter = getLastWatchedAd();
    // The reset must run before the ad time is overwritten. Afterwards the last ad would always
    // appear to be from now, and the old count would carry on.
    applyDailyReset(counter);
    const platform::DateTime utc = platform::Time::utcNow();
    counter.utcOffset = platform::Time::clock().utcOffset(utc);
    // The time is stored as local time together with the offset used, both taken from the same UTC
    // instant so that they agree.
    counter.lastWatchedAdTime = utc + counter.utcOffset;
    counter.adsWatched = SaturatingInt::add(counter.adsWatched, 1);
    counter.save();
}

void PlayerPropsManager::saveSkippedLootboxByGem(int id) {
    DataPersistanceUtility::saveDataToPlayerPrefs(1, StorageKeys::skippedWithGem(id));
}

bool PlayerPropsManager::isLootboxSkippedByGem(int id) {
    // Anything other than the stored 1 reads as not skipped.
    return DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::skippedWithGem(id)) == 1;
}
