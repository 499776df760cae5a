/*
 * Looks up the shop's mission widgets by node path and makes sure that the timer node carries its
 * script.
 */
#include "screens/DailyMissionShopParts.h"

#include "screens/PanelParts.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"

void DailyMissionShopParts::bindDailyMissionParts(platform::GameObject& shopRoot) {
    platform::GameObject* block = PanelParts::node(shopRoot, "DailyMissions");
    // Leaves the refs as they were, which is empty on a fresh object.
    if (!block) return;
    if (platform::GameObject* timer = PanelParts::node(*block, "Timer/Time")) {
        dailyMissionTimerTextInShop = timer->getComponent<UpgradeTimerScript>();
        // Added only when the layout brings none, so binding again reuses the first script.
        if (!dailyMissionTimerTextInShop) dailyMissionTimerTextInShop = timer->addComponent<UpgradeTimerScript>();
    }
    dailyMissionCounterTextInShop = PanelParts::text(*block, "Counter/Text");
    finalChestLocked = PanelParts::node(*block, "FinalChest/Locked");
    finalChestActive = PanelParts::node(*block, "FinalChest/Active");
    finalChestReceived = PanelParts::node(*block, "FinalChest/Received");
}
