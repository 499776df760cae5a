#pragma once

#include "data/AbsShell.h"
#include "data/Integer.h"
#include "data/ShellCount.h"
#include "platform/core/DateTime.h"
#include "protocol/formatters/OrderedMap.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The client's copy of the player's account. The server owns every balance: the copy is filled from
// the initial data after each login, and screens change it locally right after a request or a reply
// so that labels move at once. Texts that the account may lack are empty optionals (null).
class Player {
public:
    using WeaponMap = MessagePack::OrderedMap<std::int32_t, std::int32_t>;

    int id = 0;
    std::optional<std::string> nickname;
    // Never set by the client; carried in the snapshot.
    std::optional<std::string> source;
    std::optional<std::string> pusheId;
    std::optional<std::string> email;
    std::optional<std::string> inviteCode;
    std::optional<std::string> group = std::string("ungrouped");
    int avatar = 0;
    int currentTankSkin = 0;
    int currentTankId = 0;
    Holmgate::Integer playerXp = 0;
    Holmgate::Integer coin = 0;
    Holmgate::Integer gem = 0;
    Holmgate::Integer tickets = 0;
    platform::DateTime lastTimeRewarded;
    bool isTester = false;
    // Unlocked by the last level-up; shown once by the armoury.
    std::shared_ptr<AbsShell> recentlyUnlockedShell;
    common::duneforge::TankPartUpgradeState armorUpgradeState{};
    common::duneforge::TankPartUpgradeState motorUpgradeState{};
    common::duneforge::TankPartUpgradeState fuelUpgradeState{};
    bool isFreeChestReady = false;
    // Owned shells, one entry per kind.
    std::vector<ShellCount> shellCounts;
    // The shells usable in the coming or running battle.
    std::vector<ShellCount> inGameShellCounts;
    // The win-chest slots last received.
    std::vector<common::duneforge::MenuLootbox> menuLootboxes;
    bool claimedTelegramPrize = false;
    bool claimedInstagramPrize = false;
    std::vector<int> playerBoughtAvatars;
    std::vector<common::duneforge::PlayerTankData> playerTanksData;
    int hasTurboMode = 0;
    int hasRealtimeMode1VS1 = 0;
    int hasRealtimeMode2VS2 = 0;
    common::duneforge::XpFactor playerXpFactor;

    // Fills the account from the initial-data reply, then reports the analytics dimensions and the
    // aiming input type.
    void editData(const common::duneforge::GetInitialDataRes& data);
    // Rebuilds the owned shells from a map of shell id to count, in its order; ids that the
    // catalogue lacks are skipped.
    void setShells(const WeaponMap& weapons);
};
