#pragma once

#include "data/GameDetails.h"
#include "data/InterstitialAdHelper.h"
#include "data/Player.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RoomRecords.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Owner of the one Player and of every rule that changes it: coins, gems, tickets and XP with their
// analytics reports, owned and in-battle shells, the level from XP, the aiming input type, loot
// boxes, avatars and skins, the daily interstitial cap, the stored credentials, the account snapshot
// written when the application loses focus, and the tank part rules. No balance is clamped at zero:
// a spend below it stays negative until the server's next values arrive; sums stop at the limits of
// a 32-bit number instead of wrapping.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class PlayerPropsManager : public platform::Component {
public:
    static platform::Ref<PlayerPropsManager> instance;

    using TankPart = common::duneforge::TankPart;
    using TankPartUpgradeState = common::duneforge::TankPartUpgradeState;

    // Whether a battle scene is open and runs the tutorial; set by the battle layer (none: false).
    static void setTutorialBattleQuery(std::function<bool()> query);
    static bool isTutorialBattleOpen();
    // Redraws every player-bound label of the open scene; set by the screens (none: nothing to redraw).
    static void setLabelRefresher(std::function<void()> refresher);

    std::shared_ptr<Player> player = std::make_shared<Player>();

    // Account, snapshot and labels.
    static void setUsername(const std::optional<std::string>& userName);
    static std::optional<std::string> getUsername();
    static void setPassword(const std::optional<std::string>& password);
    static std::optional<std::string> getPassword();
    static void setEmail(const std::optional<std::string>& email);
    static std::optional<std::string> getEmail();
    void savePlayerData() const;
    // The snapshot's JSON text, as stored under "pld".
    std::string playerModelJson() const;
    static void updateTextSetters();
    std::string getInputType() const { return inputTypeOf(*player); }
    static std::string inputTypeOf(const Player& player);
    bool GetTurboModeActive() const;
    void setXpFactor(float xpFactor, int xpFactorDuration);
    const std::optional<std::string>& getPlayerGroup() const { return player->group; }
    Player& getPlayer() const { return *player; }

    // Resources.
    void increaseCoin(int amount, const std::string& itemType, const std::string& itemId);
    void increaseGem(int amount, const std::string& itemType, const std::string& itemId);
    void increaseTicket(int amount, const std::string& itemType, const std::string& itemId);
    void increaseXp(int value, const std::string& itemType, const std::string& itemId);
    void decreaseCoin(int amount, const std::string& itemType, const std::string& itemId);
    void decreaseGem(int amount, const std::string& itemType, const std::string& itemId);
    void decreaseTicket(int amount, const std::string& itemType, const std::string& itemId);
    void decreaseCost(const common::duneforge::Cost& cost, const std::string& itemType, const std::string& itemId);
    void syncResources(int gems, int coins, int tickets);
    bool hasCoin(int price) const { return player->coin >= price; }
    bool hasGem(int price) const { return player->gem >= price; }
    bool hasTicket(int amount) const { return player->tickets >= amount; }
    void openLootbox(const common::duneforge::Lootbox& lootbox, const std::string& itemType, const std::string& itemId,
                     const std::string& weaponItemType, const std::string& weaponDesignEventString);

    // Shells; entries are matched by the shell's id.
    std::shared_ptr<AbsShell> findShellById(int id) const;
    int getShellCount(int id) const;
    void increaseShell(int id, const std::string& itemType, const std::string& itemId,
                       const std::string& designEventString, int count, bool sendGAResourceEvent);
    void decreaseShell(int id, int count);
    void decreaseInGameShell(int id, int count);
    void buyShell(const std::string& shellName, int id, int price, int count);
    void syncWeapons(const Player::WeaponMap& weapons);
    void fillInGameShells();
    bool hasInGameShell(const AbsShell& shell) const;
    std::shared_ptr<AbsShell> getFirstHavingInGameShell() const;
    bool doesPlayerHaveEnoughShells(common::duneforge::GameEventType eventType, common::duneforge::GameMode gameMode);
    bool doesPlayerHaveOneShell();
    int getTotalBulletsCount() const;
    void addInGameShell(int shellId, int count);
    void removeAllInGameShells() { player->inGameShellCounts.clear(); }
    // "id,count,id,count,..." as shell stacks; nothing for an empty text.
    std::optional<std::vector<ShellCount>> shellsStringToShellCount(const std::optional<std::string>& bullets) const;

    // Level, ownership and ads.
    static int getLevelNumber(float xp);
    int getPlayerLevel() const { return getLevelNumber(static_cast<float>(player->playerXp)); }
    bool hasAvatar(int id) const;
    bool hasTankSkin(int skinId) const;
    void BuyTankSkin(int skinId);
    bool canWatchInterstitialAd() const;
    InterstitialAdHelper getLastWatchedAd() const;
    void interstitialAdWatched() const;
    static void saveSkippedLootboxByGem(int id);
    static bool isLootboxSkippedByGem(int id);

    // Tank parts of the current tank.
    common::duneforge::PlayerTankData* getPlayerCurrentTankData() const;
    float getTankFuel() const;
    float getFuelMax() const;
    int ChangeMotorUpgrade(int upgradeIndex) const;
    float getTankMotor(int upgradeIndex) const;
    float getMotorMax() const;
    int GetMotorUpgradeIndex(int upgradeIndex) const;
    float getArmorByUpgradeIndex(int index) const;
    float getArmorMax() const;
    bool canUpgradeTankAnyMore(TankPart part) const;
    bool isPlayerLevelEnoughForTankUpgrade(TankPart part) const;
    bool canPlayerUpgradeTankPart(TankPart part) const;
    bool canPlayerUpgradeOneOfTankParts() const;
    bool areAllUpgradesPending() const;
    void setUpgradeStateOfPlayer(const common::duneforge::TankPartState& tankPartState);
    void upgradePart(TankPart part);
    int getTotalUpgradesSum() const;
    bool isUpgradeReady(TankPart part) const;
    bool isAnUpgradeReady() const;

protected:
    void awake() override;
    void onApplicationFocus(bool focused) override;

private:
    // The configuration in use (defaults while no holder exists).
    static const GameDetails& config();
    ShellCount* ownedEntry(int id) const;
    const UpgradeCost* nextStep(TankPart part, int level) const;
    int partLevel(TankPart part) const;
    TankPartUpgradeState partState(TankPart part) const;
    // Resets the counter when its last ad was watched at or before yesterday's midnight.
    void applyDailyReset(InterstitialAdHelper& counter) const;
};
