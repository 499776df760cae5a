#include "progression/MenuLootboxPanel.h"

#include "progression/MenuLootbox.h"
#include "progression/MenuLootboxesManager.h"

#include "data/GameAnalyticsScript.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

void MenuLootboxPanel::onEnable() {
    ChestOpeningScreen::onEnable();
    replied_ = false;
    // The closed chest of the tapped slot's type from the start, not only from the first tap.
    if (const MenuLootboxesManager* slots = MenuLootboxesManager::instance.get(); slots && slots->lootboxThatIsClicked)
        setChestPictures(slots->lootboxThatIsClicked->lootboxType);
    if (auto* s = ScreenNetwork::service())
        claim_ = s->OnClaimMenuLootboxDataReady.listen(this, &MenuLootboxPanel::NetworkService_OnClaimMenuLootboxDataReady);
}

void MenuLootboxPanel::onDisable() {
    claim_.reset();
    stopLootboxErrorCor();
}

void MenuLootboxPanel::lootboxClicked() {
    if (!isLootboxClicked) {
        const MenuLootboxesManager* slots = MenuLootboxesManager::instance.get();
        if (!slots || !slots->lootboxThatIsClicked) return;
        isLootboxClicked = true;
        if (clickToOpenImage) clickToOpenImage->setActive(false);
        if (auto* tap = sound(Tap)) tap->play();
        play(OpeningState);
        setChestPictures(slots->lootboxThatIsClicked->lootboxType);
        claimedId_ = slots->lootboxThatIsClicked->id;
        if (auto* s = ScreenNetwork::service()) s->SendClaimMenuLootbox(claimedId_);
    }
    // Once the reply has come, a tap has nothing left to wait for.
    if (!replied_) lootboxErrorCor.restart(*this);
}

void MenuLootboxPanel::NetworkService_OnClaimMenuLootboxDataReady(const common::duneforge::ClaimMenuLootboxRes& res) {
    if (!isLootboxClicked || replied_) return;
    replied_ = true;
    stopLootboxErrorCor();
    if (!res.Result) {
        gameObject().setActive(false);
        return;
    }
    if (MenuLootboxesManager::instance) MenuLootboxesManager::instance->setLootboxes(res.MenuLootboxes);
    if (!res.Lootbox) {
        GameAnalyticsScript::reportCritical("A claimed win chest came without its reward.");
        gameObject().setActive(false);
        return;
    }
    lootbox = res.Lootbox;
    if (animator) animator->setBool(ReadyFlag, true);
    const MenuLootboxesManager* slots = MenuLootboxesManager::instance.get();
    const std::string itemId =
        MenuLootbox::typeName(slots && slots->lootboxThatIsClicked ? slots->lootboxThatIsClicked->lootboxType
                                                                   : common::duneforge::LootboxType::BRONZE);
    if (PlayerPropsManager::instance)
        PlayerPropsManager::instance->openLootbox(*lootbox, "Chest", itemId, "Weapon_Win_Chests", "WPN_Win_Chests:" + itemId);
    if (GameAnalyticsScript::instance)
        GameAnalyticsScript::instance->lootboxOpened(*lootbox, common::duneforge::FlowReason::OPEN_CHEST);
    if (MenuHub* hub = MenuHub::current()) hub->refreshArmoryShells();
    if (skipBtn) skipBtn->setActive(true);
}
