#pragma once

#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The shop's copies of the daily missions' count-down, completed counter and final-chest looks. The
// shop panel carries them; the mission manager draws into the visible shop's copies.
struct DailyMissionShopParts {
    platform::Ref<UpgradeTimerScript> dailyMissionTimerTextInShop;
    platform::Ref<platform::Text> dailyMissionCounterTextInShop;
    platform::Ref<platform::GameObject> finalChestLocked, finalChestActive, finalChestReceived;

    // Finds the parts by name in the shop's "DailyMissions" block under `shopRoot`; a shop without the
    // block keeps none.
    void bindDailyMissionParts(platform::GameObject& shopRoot);
};
