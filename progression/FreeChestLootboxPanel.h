#pragma once

#include "progression/ChestOpeningScreen.h"

#include "protocol/game/RewardRecords.h"

// The opening screen of a free chest whose reward is a chest: the reward is already granted, so it
// only plays the opening and flies the items out; OK closes it with the reward card under it.
class FreeChestLootboxPanel : public ChestOpeningScreen {
public:
    common::duneforge::FreeChestRewardType rewardType{};

    void showLootbox(const common::duneforge::Lootbox& reward, common::duneforge::FreeChestRewardType type);
    void lootboxClicked() override;
    void OkButton();

protected:
    void awake() override;
};
