#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/RewardMessages.h"

namespace platform {
class GameObject;
}
class FreeChestPanel;
class UpgradeTimerScript;

// The shop's free-chest block: asks for the free chest's state when enabled, shows the ready look (its
// button claims the chest) or the waiting look with a count-down, after whose end it asks again 2 s
// later; a claimed chest's reward goes to the reward card. Without a free chest the block hides for the
// rest of the scene.
class FreeChestManager : public platform::Component {
public:
    static constexpr float RequerySeconds = 2;

    platform::Ref<FreeChestPanel> freeChestPanel;
    // The two looks' parent, the ready look (a button) and the waiting look with its count-down.
    platform::Ref<platform::GameObject> freeChestBlock, freeChestActiveGameObject, freeChestDeactiveGameObject;
    platform::Ref<UpgradeTimerScript> freeChestTimerScript;

    void sendGetState();
    void openFreeChestClicked();
    void NetworkService_OnGetFreeChestStateDataReady(const common::duneforge::GetFreeChestStateRes& res);
    void NetworkService_OnClaimFreeChestDataReady(const common::duneforge::ClaimFreeChestRes& res);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    void waitUntil(platform::DateTime ready);
    void showLooks(bool ready);

    Subscription replies_;
    bool claimSent_ = false;
};
