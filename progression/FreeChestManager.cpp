/*
 * Shows the free chest as ready or counting down and runs its claim. The state reply picks the
 * look and starts the timer; when that ends, the server is asked again instead of the chest being
 * taken as ready. A tap on the ready look raises claimSent_ and the loading cover and sends the
 * claim. The reply lowers both and, if granted, books the reward, hands it to the reward card and
 * starts the next wait.
 */
#include "progression/FreeChestManager.h"

#include "progression/FreeChestPanel.h"

#include "data/GameAnalyticsScript.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/PanelParts.h"
#include "screens/ScreenNetwork.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void FreeChestManager::awake() {
    platform::GameObject& root = gameObject();
    freeChestBlock = PanelParts::node(root, "Block");
    freeChestActiveGameObject = PanelParts::node(root, "Block/Ready");
    freeChestDeactiveGameObject = PanelParts::node(root, "Block/Waiting");
    if (platform::Text* label = PanelParts::text(root, "Block/Waiting/Timer")) {
        freeChestTimerScript = label->getComponent<UpgradeTimerScript>();
        if (!freeChestTimerScript) freeChestTimerScript = label->gameObject().addComponent<UpgradeTimerScript>();
    }
    // Neither look until the server has told the state.
    if (freeChestActiveGameObject) freeChestActiveGameObject->setActive(false);
    if (freeChestDeactiveGameObject) freeChestDeactiveGameObject->setActive(false);
    PanelParts::onClick(root, "Block/Ready", [self = platform::Ref<FreeChestManager>(this)] {
        if (self) self->openFreeChestClicked();
    });
}

void FreeChestManager::onEnable() {
    if (auto* s = ScreenNetwork::service()) {
        replies_ = s->OnGetFreeChestStateDataReady.listen(this, &FreeChestManager::NetworkService_OnGetFreeChestStateDataReady);
        // Added to the same subscription as the line above, so the one reset in onDisable drops
        // both listeners.
        replies_ += s->OnClaimFreeChestDataReady.listen(this, &FreeChestManager::NetworkService_OnClaimFreeChestDataReady);
    }
    // Comes after subscribing, so the answer finds its listener; asking on each enable also
    // refreshes a block that was hidden for a while.
    sendGetState();
}

void FreeChestManager::onDisable() {
    replies_.reset();
    // Its answer will not reach this block now: the loading cover must not wait for it.
    if (claimSent_)
        if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(false);
    claimSent_ = false;
}

void FreeChestManager::sendGetState() {
    if (auto* s = ScreenNetwork::service()) s->SendGetFreeChestState();
}

void FreeChestManager::showLooks(bool ready) {
    if (freeChestActiveGameObject) freeChestActiveGameObject->setActive(ready);
    if (freeChestDeactiveGameObject) freeChestDeactiveGameObject->setActive(!ready);
    // The player's record gets the same flag, so it agrees with the look shown here.
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->getPlayer().isFreeChestReady = ready;
}

void FreeChestManager::waitUntil(platform::DateTime ready) {
    if (!freeChestTimerScript) return;
    // The Ref is tested twice, at the timer's end and again after RequerySeconds, because the
    // block may be destroyed during either wait.
    freeChestTimerScript->startTimer(ready, [self = platform::Ref<FreeChestManager>(this)] {
        if (self) self->invoke([self] { if (self) self->sendGetState(); }, RequerySeconds);
    }, false, false);
}

void FreeChestManager::NetworkService_OnGetFreeChestStateDataReady(const common::duneforge::GetFreeChestStateRes& res) {
    // Without a free chest the whole block is hidden, and the reply's other fields are not read.
    if (!res.HasFreeChest) {
        if (freeChestBlock) freeChestBlock->setActive(false);
        return;
    }
    showLooks(res.IsReady);
    if (!res.IsReady) waitUntil(res.ReadyDate);
}

void FreeChestManager::openFreeChestClicked() {
    // Further taps are dropped until the reply or onDisable clears the flag.
    if (claimSent_) return;
    claimSent_ = true;
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(true);
    if (auto* s = ScreenNetwork::service()) s->SendClaimFreeChest();
}

void FreeChestManager::NetworkService_OnClaimFreeChestDataReady(const common::duneforge::ClaimFreeChestRes& res) {
    // Every shop layout holds a block: the one that asked takes the answer.
    if (!claimSent_) return;
    // Cleared before the result is checked, so a refused claim leaves the ready look in place and
    // can be tapped again.
    claimSent_ = false;
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(false);
    if (!res.Result) return;
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->freeChestClaimed(res);
    if (res.Lootbox) {
        if (PlayerPropsManager::instance)
            PlayerPropsManager::instance->openLootbox(*res.Lootbox, "Chest", "Free_Chest", "Weapon_LvLUp_Free_DR_LB_Chests",
                                                      "WPN_LvLUp_Free_DR_LB_Chests:Free_Chest");
        if (GameAnalyticsScript::instance)
            GameAnalyticsScript::instance->lootboxOpened(*res.Lootbox, common::duneforge::FlowReason::FREE_CHEST);
        if (MenuHub* hub = MenuHub::current()) hub->refreshArmoryShells();
        // The card is looked up on the first reward and kept, so later claims search again only if
        // the reference has become empty.
        if (!freeChestPanel) {
            const auto cards = platform::findObjectsOfType<FreeChestPanel>(true);
            if (!cards.empty()) freeChestPanel = cards.front();
        }
        if (freeChestPanel) {
            freeChestPanel->gameObject().setActive(true);
            // As the last sibling, the card is drawn over the others under its parent.
            freeChestPanel->gameObject().transform().setAsLastSibling();
            freeChestPanel->setPanel(*res.Lootbox, res.RewardType);
        }
    } else {
        GameAnalyticsScript::reportCritical("A claimed free chest came without its reward.");
    }
    // Reached with or without a reward in the reply: a granted claim uses up the chest, so the
    // block counts down to NextReadyDate and shows the waiting look.
    waitUntil(res.NextReadyDate);
    showLooks(false);
}
