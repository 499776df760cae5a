/*
 * Plays the opening of a chest that was already received: showLootbox stores the reward and its
 * type and sets the animator's ready flag, then the first tap starts the opening with pictures
 * chosen by that type. showLootbox must come before the tap, which reads the stored type.
 */
#include "progression/FreeChestLootboxPanel.h"

#include "progression/FreeChestPanel.h"

#include "screens/PanelParts.h"

#include "platform/ui/Button.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

using common::duneforge::FreeChestRewardType;
using common::duneforge::LootboxType;

void FreeChestLootboxPanel::awake() {
    ChestOpeningScreen::awake();
    if (auto* ok = PanelParts::button(gameObject(), "OkButton")) {
        // Cleared after the base awake, so this listener is the only one left; its OkButton calls
        // the base version itself.
        ok->onClick.removeAllListeners();
        ok->onClick.addListener([self = platform::Ref<FreeChestLootboxPanel>(this)] {
            if (self) self->OkButton();
        });
    }
}

void FreeChestLootboxPanel::showLootbox(const common::duneforge::Lootbox& reward, FreeChestRewardType type) {
    lootbox = reward;
    rewardType = type;
    if (animator) animator->setBool(ReadyFlag, true);
}

void FreeChestLootboxPanel::lootboxClicked() {
    if (isLootboxClicked) return;
    isLootboxClicked = true;
    if (clickToOpenImage) clickToOpenImage->setActive(false);
    if (auto* tap = sound(Tap)) tap->play();
    play(OpeningState);
    // Any type other than golden or silver gets the bronze pictures.
    setChestPictures(rewardType == FreeChestRewardType::GOLDEN_LOOTBOX   ? LootboxType::GOLDEN
                     : rewardType == FreeChestRewardType::SILVER_LOOTBOX ? LootboxType::SILVER
                                                                         : LootboxType::BRONZE);
    if (skipBtn) skipBtn->setActive(true);
}

void FreeChestLootboxPanel::OkButton() {
    ChestOpeningScreen::OkButton();
    if (auto* card = gameObject().getComponentInParent<FreeChestPanel>()) card->gameObject().setActive(false);
}
