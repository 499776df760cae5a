// The slots' confirmations and the replies that follow them.
#include "progression/MenuLootboxesManager.h"

#include "progression/ChestTime.h"

#include "data/GameAnalyticsScript.h"
#include "data/MenuAndGameplayCommonThings.h"
#include "data/PlayerPropsManager.h"
#include "data/ServerSendHook.h"
#include "net/NewNetworkService.h"
#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"
#include "services/LocalNotificationManager.h"

#include "platform/core/GameObject.h"

namespace {

void cancelChestReminder(platform::DateTime endTime) {
    if (LocalNotificationManager::instance)
        LocalNotificationManager::instance->cancelNotificationBecauseOfSkippingTime(LocalNotificationType::CHEST,
                                                                                   ChestTime::toLocal(endTime));
}

} // namespace

void MenuLootboxesManager::okClickedInConfirmLootboxOpeningPanel() {
    if (lootboxThatIsClicked)
        if (auto* s = ScreenNetwork::service()) s->SendOpenMenuLootbox(lootboxThatIsClicked->id);
    showPanel(confirmLootboxOpeningPanel, false);
}

void MenuLootboxesManager::okClickedInOpenItNowPanel() {
    // The server checks the balance: the client does not.
    if (lootboxThatIsClicked)
        if (auto* s = ScreenNetwork::service()) s->SendSkipMenuLootboxByGem(lootboxThatIsClicked->id);
    showPanel(openItNowPanel, false);
}

void MenuLootboxesManager::okClickedInSkipByAdPanel() {
    const platform::Ref<MenuLootboxesManager> self(this);
    platform::GameObject* loading = MenuHub::current() ? MenuHub::current()->loadingVideoCover() : nullptr;
    if (MenuAndGameplayCommonThings::instance)
        MenuAndGameplayCommonThings::instance->watchVideo(
            [self](bool rewarded) {
                if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent("AdRequest_Lootbox_Completed");
                if (!rewarded) return;
                ServerSendHook::afterConnected([self] {
                    if (!self || !self->lootboxThatIsClicked) return;
                    if (auto* s = ScreenNetwork::service()) s->SendSkipMenuLootboxByAd(self->lootboxThatIsClicked->id);
                });
            },
            loading, "SkipLootbox", "WinChest_SkipTime");
    showPanel(confirmLootboxSkipByAdPanel, false);
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->sendButtonsClickData("AdRequest_SkipLootBox");
}

void MenuLootboxesManager::NetworkService_OnOpenMenuLootboxDataReady(const common::duneforge::OpenMenuLootboxRes& res) {
    if (res.Result) return setLootboxes(res.MenuLootboxes);
    showPanel(waitForOtherLootboxPanel, true);
    showPanel(openItNowPanel, false);
}

void MenuLootboxesManager::NetworkService_OnSkipMenuLootboxByGemDataReady(const common::duneforge::SkipMenuLootboxByGemRes& res) {
    if (!res.Result) return showPanel(notEnoughGemsPanel, true);
    if (PlayerPropsManager::instance) PlayerPropsManager::instance->decreaseGem(res.GemsNeeded, "SkipTime", "Skip_Chest_Time");
    PlayerPropsManager::updateTextSetters();
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->lootboxOpeningSkipedWithGem(res.GemsNeeded);
    cancelChestReminder(res.EndTime);
    setLootboxes(res.MenuLootboxes);
}

void MenuLootboxesManager::NetworkService_OnSkipMenuLootboxByAdDataReady(const common::duneforge::SkipMenuLootboxByAdRes& res) {
    canISkipLootboxByAd = res.CanSkipByAd;
    cancelChestReminder(res.EndTime);
    setLootboxes(res.MenuLootboxes);
}
