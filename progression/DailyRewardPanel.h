#pragma once

#include "net/Subscription.h"
#include "screens/RewardItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/RewardMessages.h"

#include <string>
#include <vector>

namespace platform {
class GameObject;
}
class RewardFlyOut;

// The daily reward's row of day boxes: the boxes before the due day show opened, the rest closed with
// their configured coins, gems and tickets; the due box, while the reward is ready, claims it on a tap.
// The reply's shells fly out of the box one by one; 1.5 s after the last the panel closes and the status
// bar counts up. A claim in flight blocks a second one until its reply.
class DailyRewardPanel : public platform::Component {
public:
    static constexpr float ItemSeconds = 0.4f;   // each shell's move, scale and the wait after it
    static constexpr float CloseDelaySeconds = 1.5f;
    static constexpr const char* ReadyState = "RewardIsReady";
    static constexpr const char* IdleState = "Idle";

    // A box's parts, by child position.
    enum BoxPart { Preview, Picture, OpenedMark };

    std::vector<platform::Ref<platform::GameObject>> boxes;
    std::vector<std::string> openedBoxSprites, closedBoxSprites;
    platform::Ref<platform::GameObject> waitPanel, rewardedShellsPanel, rewardedShellsPanelForChildrenPositions,
        shellCountPrefab;

    void setBoxesState();
    void CloseBtn();
    void claim(int day);
    void NetworkService_OnClaimDailyRewardDataReady(const common::duneforge::ClaimDailyRewardRes& res);

    bool claimInFlight() const { return claimInFlight_; }
    RewardFlyOut* flyOut() const { return flyOut_; }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;

private:
    platform::Routine closeAfterFlyOut(std::vector<RewardItem> items, int day);

    RewardFlyOut* flyOut_ = nullptr;
    Subscription claimReply_;
    bool claimInFlight_ = false;
    bool flownOut_ = false;
};
