/*
 * Holds the card's parts, its picture names and the reward on show. The reward set by setPanel
 * stays in lootbox and rewardType until the next call, so the claim works on the same data the
 * card was drawn from.
 */
#pragma once

#include "screens/OpeningWatchdog.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/PlayerRecords.h"
#include "protocol/game/RewardRecords.h"

#include <array>
#include <optional>
#include <string>

namespace platform {
class Animator;
class GameObject;
class Image;
class Text;
} // namespace platform
class FreeChestLootboxPanel;

// The free chest's reward card: the reward's picture and amount (or its shells), and a claim button
// that counts the status bar up, or, for a chest, opens it on the chest-opening screen.
class FreeChestPanel : public platform::Component {
public:
    static constexpr const char* WatchdogText = "Opening FreeChest took more than {0} seconds.";
    // Inclusive upper bounds, which must stay ascending because the search stops at the first one
    // that holds the amount. Six bounds split the amounts into seven ranges, matching the seven
    // names in coinCards and gemCards.
    static constexpr std::array<int, 6> GemCardBounds{2, 5, 7, 10, 15, 20};
    static constexpr std::array<int, 6> CoinCardBounds{10, 20, 35, 50, 75, 150};

    platform::Ref<FreeChestLootboxPanel> freeChestLootboxPanel;
    platform::Ref<platform::Image> rewardCard;
    platform::Ref<platform::Text> amountText;
    platform::Ref<platform::GameObject> weaponsParent;
    platform::Ref<platform::Animator> animator;
    std::string ticketCard = "FreeChest/TicketCard", weaponCard = "FreeChest/WeaponCard";
    // Indexed by amount range, smallest first; awake fills the entries still empty.
    std::array<std::string, 7> coinCards, gemCards;
    std::string goldenChest = "Chests/GoldenClosed", silverChest = "Chests/SilverClosed", bronzeChest = "Chests/BronzeClosed";

    // Empty until the first setPanel.
    std::optional<common::duneforge::Lootbox> lootbox;
    common::duneforge::FreeChestRewardType rewardType{};
    // Set by the first claim click and cleared on enable.
    bool isClaimClicked = false;
    // Runs from enabling until a claim or disabling, whichever is first.
    OpeningWatchdog lootboxErrorCor{WatchdogText};

    void setPanel(const common::duneforge::Lootbox& reward, common::duneforge::FreeChestRewardType type);
    const std::string& getproperCard(const common::duneforge::Lootbox& reward, common::duneforge::FreeChestRewardType type) const;
    void claimClicked();
    void stopLootboxErrorCor() { lootboxErrorCor.stop(); }

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
};
