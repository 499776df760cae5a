#pragma once

#include "data/GameDetailsWireRecords.h"
#include "data/JsonRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The nested records of the game configuration (GameDetails), keyed by their field names in the
// server's JSON text. None of them sets a value of its own: a missing member is zero, empty or null.
// An array member that the text leaves out or sends as null reads as an empty array.

// The server's stats of one shell kind; the catalogue's shell assets take them over at every login.
struct Weapon {
    int id = 0;
    std::string name;
    int levelNeeded = 0;
    int capacity = 0;
    int damageR = 0;
    int damage = 0;
    int childDamage = 0;
    int grandChildDamage = 0;
    int totalDamage = 0;
    int price = 0;

    static constexpr auto jsonFields() {
        using W = Weapon;
        using JsonRecord::field;
        return std::tuple(field("id", &W::id), field("name", &W::name), field("levelNeeded", &W::levelNeeded),
                          field("capacity", &W::capacity), field("damageR", &W::damageR), field("damage", &W::damage),
                          field("childDamage", &W::childDamage), field("grandChildDamage", &W::grandChildDamage),
                          field("totalDamage", &W::totalDamage), field("price", &W::price));
    }
};

// Multipliers of the gem price of a remaining wait.
struct TimeValue {
    int lootbox = 0;
    int weaponUpgrade = 0;

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("lootbox", &TimeValue::lootbox), field("weaponUpgrade", &TimeValue::weaponUpgrade));
    }
};

// Entry price of each battle kind; the menus charge the tickets.
struct GameCosts {
    Cost withStranger1vs1;
    Cost withStranger2vs2;
    Cost realtime1vs1;
    Cost realtime2vs2;
    Cost withFriend;

    static constexpr auto jsonFields() {
        using G = GameCosts;
        using JsonRecord::field;
        return std::tuple(field("withStranger1vs1", &G::withStranger1vs1), field("withStranger2vs2", &G::withStranger2vs2),
                          field("realtime1vs1", &G::realtime1vs1), field("realtime2vs2", &G::realtime2vs2),
                          field("withFriend", &G::withFriend));
    }
};

// Level gate and coin price of one tank part upgrade step.
struct UpgradeCost {
    int levelNeeded = 0;
    int coins = 0;

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("levelNeeded", &UpgradeCost::levelNeeded), field("coins", &UpgradeCost::coins));
    }
};

struct TankUpgrade {
    int upgrade = 0;
    std::int64_t upgradeDurationStart = 0;
    double upgradeDurationMultiply = 0;
    // Index = the fuel or armour part's current level.
    std::vector<UpgradeCost> upgradeCosts;
    // Index = the motor step (0 before the first motor upgrade, 1 after it).
    std::vector<UpgradeCost> motorUpgradeCosts;
    // Entry 0: the time-to-gem multiplier of a running part upgrade.
    std::vector<std::int64_t> tankUpgrades;

    static constexpr auto jsonFields() {
        using T = TankUpgrade;
        using JsonRecord::field;
        return std::tuple(field("upgrade", &T::upgrade), field("upgradeDurationStart", &T::upgradeDurationStart),
                          field("upgradeDurationMultiply", &T::upgradeDurationMultiply),
                          field("upgradeCosts", &T::upgradeCosts), field("motorUpgradeCosts", &T::motorUpgradeCosts),
                          field("tankUpgrades", &T::tankUpgrades));
    }
};

struct Shop {
    // Layout group; "group-e" and "group-f" select the horizontal pack layouts.
    std::string prefabName;
    std::vector<DuneforgeShopItem> gemPacks;
    std::vector<DuneforgeShopItem> coinPacks;
    std::vector<DuneforgeShopItem> gemToCoinPacks;
    std::vector<DuneforgeShopItem> gemToTicketPacks;
    std::vector<DuneforgeShopItem> newXpFactorPacks;

    static constexpr auto jsonFields() {
        using S = Shop;
        using JsonRecord::field;
        return std::tuple(field("prefabName", &S::prefabName), field("gemPacks", &S::gemPacks),
                          field("coinPacks", &S::coinPacks), field("gemToCoinPacks", &S::gemToCoinPacks),
                          field("gemToTicketPacks", &S::gemToTicketPacks), field("newXpFactorPacks", &S::newXpFactorPacks));
    }
};

struct LeaderboardGifts {
    std::vector<int> hourlyGifts;
    std::vector<int> dailyGifts;
    std::vector<int> weeklyGifts;
    std::vector<int> monthlyGifts;
    std::vector<int> totalGifts;
    std::vector<int> eventGifts;

    static constexpr auto jsonFields() {
        using L = LeaderboardGifts;
        using JsonRecord::field;
        return std::tuple(field("hourlyGifts", &L::hourlyGifts), field("dailyGifts", &L::dailyGifts),
                          field("weeklyGifts", &L::weeklyGifts), field("monthlyGifts", &L::monthlyGifts),
                          field("totalGifts", &L::totalGifts), field("eventGifts", &L::eventGifts));
    }
};

struct Leaderboard {
    std::optional<LeaderboardGifts> lbGifts;
    // Event leaderboard rank bands; the last entry is the last rank that wins an event prize.
    std::vector<int> leaderboardRewardSeparator;
    std::vector<float> eventRewardFactors;

    static constexpr auto jsonFields() {
        using L = Leaderboard;
        using JsonRecord::field;
        return std::tuple(field("lbGifts", &L::lbGifts), field("leaderboardRewardSeparator", &L::leaderboardRewardSeparator),
                          field("eventRewardFactors", &L::eventRewardFactors));
    }
};

struct MenuLootboxDetails {
    // Unlock time of the chest type, in milliseconds.
    int duration = 0;
    std::string name;
    int type = 0;
    int minCoin = 0;
    int maxCoin = 0;
    int minGem = 0;
    int maxGem = 0;
    std::vector<int> bulletCount;

    static constexpr auto jsonFields() {
        using M = MenuLootboxDetails;
        using JsonRecord::field;
        return std::tuple(field("duration", &M::duration), field("name", &M::name), field("type", &M::type),
                          field("minCoin", &M::minCoin), field("maxCoin", &M::maxCoin), field("minGem", &M::minGem),
                          field("maxGem", &M::maxGem), field("bulletCount", &M::bulletCount));
    }
};

struct MenuLootboxInfos {
    int maxSlot = 0;
    // One per chest type: 0 bronze, 1 silver, 2 golden.
    std::vector<MenuLootboxDetails> menuLootboxDetails;
    std::vector<float> menuLootboxPossibilityInRange0;
    std::vector<float> menuLootboxPossibilityInRange1;
    std::vector<float> menuLootboxPossibilityInRange2;
    std::vector<float> menuLootboxPossibilityInRange3;
    std::vector<float> menuLootboxPossibilityInRange4;
    std::vector<float> bulletPossibility;

    static constexpr auto jsonFields() {
        using M = MenuLootboxInfos;
        using JsonRecord::field;
        return std::tuple(field("maxSlot", &M::maxSlot), field("menuLootboxDetails", &M::menuLootboxDetails),
                          field("menuLootboxPossibilityInRange0", &M::menuLootboxPossibilityInRange0),
                          field("menuLootboxPossibilityInRange1", &M::menuLootboxPossibilityInRange1),
                          field("menuLootboxPossibilityInRange2", &M::menuLootboxPossibilityInRange2),
                          field("menuLootboxPossibilityInRange3", &M::menuLootboxPossibilityInRange3),
                          field("menuLootboxPossibilityInRange4", &M::menuLootboxPossibilityInRange4),
                          field("bulletPossibility", &M::bulletPossibility));
    }
};

// A quick-chat item of a battle; its picture is "ChatEmoji/" + text.
struct ChatItem {
    int id = 0;
    std::string text;

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("id", &ChatItem::id), field("text", &ChatItem::text));
    }
};

// An avatar: picture "AvatarSprites/" + spriteName, price, level that unlocks it.
struct Avatar {
    int id = 0;
    std::string spriteName;
    Cost cost;
    int unlockLevel = 0;

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("id", &Avatar::id), field("spriteName", &Avatar::spriteName),
                          field("cost", &Avatar::cost), field("unlockLevel", &Avatar::unlockLevel));
    }
};

// One skin of a tank.
struct TankSkin {
    int id = 0;
    std::string spriteName;
    Cost cost;
    int unlockLevel = 0;

    static constexpr auto jsonFields() {
        using JsonRecord::field;
        return std::tuple(field("id", &TankSkin::id), field("spriteName", &TankSkin::spriteName),
                          field("cost", &TankSkin::cost), field("unlockLevel", &TankSkin::unlockLevel));
    }
};

// A tank of the catalogue.
struct Tank {
    int id = 0;
    Cost cost;
    int levelNeeded = 0;
    // Full health: the health bar's 100 %.
    int health = 0;
    float speed = 0;
    // Fuel used while driving.
    int fuelUsage = 0;
    // The tank's own shell ids, usable besides the common ones.
    std::vector<int> weapons;
    float size = 0;
    std::vector<TankSkin> skins;
    float healthStars = 0;
    float speedStars = 0;
    float fuelUsageStars = 0;

    static constexpr auto jsonFields() {
        using T = Tank;
        using JsonRecord::field;
        return std::tuple(field("id", &T::id), field("cost", &T::cost), field("levelNeeded", &T::levelNeeded),
                          field("health", &T::health), field("speed", &T::speed), field("fuelUsage", &T::fuelUsage),
                          field("weapons", &T::weapons), field("size", &T::size), field("skins", &T::skins),
                          field("healthStars", &T::healthStars), field("speedStars", &T::speedStars),
                          field("fuelUsageStars", &T::fuelUsageStars));
    }
};
