/*
 * Shows one free-chest reward on a card and runs its single claim. setPanel stores the reward and
 * draws it, and claimClicked later reads the stored copy, so setPanel has to come first. Enabling
 * the panel re-arms the claim button and restarts the watchdog, which a claim or disabling stops.
 * A chest reward is handed to the chest-opening panel and the card stays up, while other rewards
 * go through the menu hub and the card hides.
 */
#include "progression/FreeChestPanel.h"

#include "progression/FreeChestLootboxPanel.h"

#include "data/GameResourcesHolder.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

using common::duneforge::FreeChestRewardType;

namespace {

// The first card whose bound (inclusive) holds the amount; the last card above every bound.
template <std::size_t N>
std::size_t cardFor(int amount, const std::array<int, N>& bounds) {
    // With the gem bounds 2, 5, 7, 10, 15, 20, an amount of 5 stops at index 1 because the bound
    // itself still counts, and 21 passes all six and gives index 6. The card arrays therefore need
    // one element more than the bounds.
    std::size_t i = 0;
    while (i < N && amount > bounds[i]) ++i;
    return i;
}

bool isChest(FreeChestRewardType type) {
    return type == FreeChestRewardType::BRONZE_LOOTBOX || type == FreeChestRewardType::SILVER_LOOTBOX ||
           type == FreeChestRewardType::GOLDEN_LOOTBOX;
}

} // namespace

// Finds the card's parts by their paths under this object. Parts that are not found stay null,
// which is why later uses test them first.
void FreeChestPanel::awake() {
    platform::GameObject& root = gameObject();
    for (std::size_t i = 0; i < coinCards.size(); ++i) {
        // Only empty names get the numbered default, so names set beforehand are kept.
        if (coinCards[i].empty()) coinCards[i] = fmt::format("FreeChest/CoinCard{0}", i);
        if (gemCards[i].empty()) gemCards[i] = fmt::format("FreeChest/GemCard{0}", i);
    }
    animator = getComponent<platform::Animator>();
    if (platform::GameObject* card = PanelParts::node(root, "Card/Picture")) rewardCard = card->getComponent<platform::Image>();
    amountText = PanelParts::text(root, "Card/Amount");
    weaponsParent = PanelParts::node(root, "Card/Weapons");
    if (platform::GameObject* opening = PanelParts::node(root, "FreeChestLootboxPanel"))
        freeChestLootboxPanel = opening->getComponent<FreeChestLootboxPanel>();
    // The listener holds a Ref and tests it, so a click that arrives once the panel is gone does
    // nothing.
    PanelParts::onClick(root, "ClaimButton", [self = platform::Ref<FreeChestPanel>(this)] {
        if (self) self->claimClicked();
    });
}

// Undoes the last claim. Without resetting both the animator flag and isClaimClicked, a panel
// shown a second time would ignore its button.
void FreeChestPanel::onEnable() {
    if (animator) animator->setBool("ClaimClicked", false);
    isClaimClicked = false;
    lootboxErrorCor.restart(*this);
}

void FreeChestPanel::onDisable() { stopLootboxErrorCor(); }

// Redraws the card for a new reward. Chest types match none of the amount branches, so their
// amount stays 0 and is not written to the label.
void FreeChestPanel::setPanel(const common::duneforge::Lootbox& reward, FreeChestRewardType type) {
    lootbox = reward;
    rewardType = type;
    int amount = 0;
    if (type == FreeChestRewardType::BULLET) {
        // The card's total adds up all shell counts: shells of 30 and 20 give "x 50".
        if (reward.Weapons)
            for (const auto& [id, count] : *reward.Weapons) amount += count;
        const platform::Transform* slots = weaponsParent ? &weaponsParent->transform() : nullptr;
        // All slots are switched off first, so a reward with fewer shells than the previous one
        // leaves no old slot visible.
        if (slots)
            for (platform::Transform* slot : slots->children()) slot->gameObject().setActive(false);
        if (slots && reward.Weapons) {
            int k = 0;
            for (const auto& [id, count] : *reward.Weapons) {
                // Shells beyond the available slots are not drawn, though the total above still
                // includes them.
                if (k >= slots->childCount()) break;
                platform::GameObject& slot = slots->getChild(k++)->gameObject();
                slot.setActive(true);
                const auto shell = GameResourcesHolder::instance ? GameResourcesHolder::instance->getShellById(id) : nullptr;
                if (auto* picture = PanelParts::node(slot, "Picture"))
                    if (auto* image = picture->getComponent<platform::Image>()) image->setSprite(shell ? shell->spriteInMenu : "");
                if (auto* label = PanelParts::text(slot, "Count")) label->setText("x " + std::to_string(count));
            }
        }
    } else if (type == FreeChestRewardType::GEM) {
        amount = reward.Gem;
    } else if (type == FreeChestRewardType::COIN) {
        amount = reward.Coin;
    } else if (type == FreeChestRewardType::TICKET) {
        amount = reward.Ticket;
    }
    if (rewardCard) rewardCard->setSprite(getproperCard(reward, type));
    if (amountText) amountText->setText(isChest(type) ? "" : "x " + std::to_string(amount));
    if (weaponsParent) weaponsParent->setActive(type == FreeChestRewardType::BULLET);
    if (animator) animator->setBool("ContainsWeapon", type == FreeChestRewardType::BULLET);
}

// Returns a reference to one of the panel's own strings, valid only as long as the panel and that
// string. 12 gems pass 2, 5, 7 and 10 and take gemCards[4].
const std::string& FreeChestPanel::getproperCard(const common::duneforge::Lootbox& reward, FreeChestRewardType type) const {
    switch (type) {
    case FreeChestRewardType::BRONZE_LOOTBOX: return bronzeChest;
    case FreeChestRewardType::SILVER_LOOTBOX: return silverChest;
    case FreeChestRewardType::GOLDEN_LOOTBOX: return goldenChest;
    case FreeChestRewardType::BULLET: return weaponCard;
    case FreeChestRewardType::TICKET: return ticketCard;
    case FreeChestRewardType::GEM: return gemCards[cardFor(reward.Gem, GemCardBounds)];
    case FreeChestRewardType::COIN: return coinCards[cardFor(reward.Coin, CoinCardBounds)];
    }
    // Reached only by a value outside the listed types, which falls back to the smallest coin
    // card.
    return coinCards[0];
}

void FreeChestPanel::claimClicked() {
    // A second click is ignored until onEnable clears the flag, so one showing gives one claim.
    if (isClaimClicked) return;
    isClaimClicked = true;
    stopLootboxErrorCor();
    if (animator) animator->setBool("ClaimClicked", true);
    if (isChest(rewardType)) {
        // lootbox is empty until setPanel has run, hence the test before it is dereferenced.
        if (freeChestLootboxPanel && lootbox) {
            freeChestLootboxPanel->gameObject().setActive(true);
            freeChestLootboxPanel->showLootbox(*lootbox, rewardType);
        }
        return;
    }
    if (MenuHub* hub = MenuHub::current()) hub->OkInPurchaseSuccededPanel();
    gameObject().setActive(false);
}
