#pragma once

#include "data/AbsShell.h"
#include "data/GameDetails.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class GameObject;
}

// Holder of the game configuration and of the client's catalogues: the shell kind assets (whose
// server-owned stats it overwrites from the configuration), the level XP table and the level badges.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class GameResourcesHolder : public platform::Component {
public:
    static platform::Ref<GameResourcesHolder> instance;

    // Resource folder of the shell assets; assets with an id above `maxCatalogueShellId` are
    // sub-shells, reached only through their parent kinds.
    static constexpr const char* shellsFolder = "Shells";
    static constexpr int maxCatalogueShellId = 500;
    static constexpr const char* chatEmojiFolder = "ChatEmoji/";
    // One badge picture per level: "Badges/Badge0" .. "Badges/Badge30".
    static constexpr int badgeCount = 31;
    static constexpr const char* storePageUrl = "https://play.google.com/store/apps/details?id=com.duneforge.game";
    static constexpr int market = 1;
    static constexpr const char* marketString = "GooglePlay";

    // An in-game log viewer, switched off when the holder starts.
    platform::Ref<platform::GameObject> reporter;
    // Level badge pictures (resource paths), index = level.
    std::vector<std::string> badges;
    // The shell catalogue: assets with ids up to 500, by their own levelNeeded, ties in load order.
    std::vector<std::shared_ptr<AbsShell>> shells;
    // XP threshold per level, from the configuration.
    std::vector<int> levelXpArray;
    GameDetails gameDetails;
    std::string appUrl;

    // Replaces the configuration with the server's text, takes over its XP table and shell stats and
    // sets up the ad services. A text that is not a configuration keeps the current one and is
    // reported as a critical event.
    void setGameDetails(const std::string& data);
    // Copies the configuration's weapon stats into the catalogue's shell assets.
    void editShells();
    // The same: the argument is not read, the configuration's own table is.
    void editShells(const std::vector<Weapon>& /*weapons*/) { editShells(); }
    // Loads every shell asset of the "Shells" folder and builds the catalogue from them.
    void loadShells();

    static const Weapon* findShellModel(const std::vector<Weapon>& weapons, int shellId);
    std::shared_ptr<AbsShell> getShellById(int shellId) const;
    // Any loaded shell asset by its asset name, sub-shells included.
    std::shared_ptr<AbsShell> getShellAsset(const std::string& assetName) const;
    // The resource path of a quick-chat picture, or nothing when there is none.
    std::optional<std::string> findChatItemSprite(const std::string& name) const;

    int getPreviousLevelXp(int playerLevel) const;
    int getNextLevelXp(int playerLevel) const;
    int getNextOfNextLevelXp(int playerLevel) const;
    std::string getBadge(int playerLevel) const;
    int clampBadge(int level) const;

    const std::string& getMarketUrl() const { return appUrl; }
    static int getMarket() { return market; }
    static std::string getMarketString() { return marketString; }

    const Tank* findTankWithId(int id) const;
    int getTankFeulDecrementAmount(int tankID) const;
    float getTankSpeed(int tankID) const;
    float getTankScale(int tankID) const;
    std::vector<int> getTankSpecialWeapons(int tankID) const;
    // The skin's sprite name; nothing when the tank or the skin is not in the catalogue.
    std::optional<std::string> getTankSkinNameWithId(int tankId, int skinId) const;

protected:
    void awake() override;
    void start() override;

private:
    // Every loaded asset, catalogue and sub-shells, in load order.
    std::vector<std::shared_ptr<AbsShell>> loadedShells_;
};
