#pragma once

#include "screens/OpeningWatchdog.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Animator.h"
#include "protocol/game/PlayerRecords.h"

#include <optional>
#include <string>

namespace platform {
class AudioSource;
class GameObject;
} // namespace platform
class RewardFlyOut;

// The opening screen of the daily missions' final chest: the chest's animation ("DailyMissionChestUnlock")
// calls AnimEvent_PlayOpenSfx, AnimEvent_ShowRewards and stopLootboxErrorCor by event name; the reward's
// items fly from `createPos` to their places all at once; OK closes the screen and the status bar counts
// up. Sounds: source 0 the prizes, source 1 the opening.
class DailyMissionChestOpeningPanel : public platform::Component, public platform::AnimationEventReceiver {
public:
    static constexpr const char* UnlockState = "DailyMissionChestUnlock";
    static constexpr float SkipNormalizedTime = 0.44f;
    static constexpr double WatchdogSeconds = 15;
    enum Sound { Prizes, Opening };

    std::optional<common::duneforge::Lootbox> lootbox;
    platform::Ref<platform::GameObject> coinCountPrefab, gemCountPrefab, ticketCountPrefab, shellCountPrefab;
    platform::Ref<platform::GameObject> rewardsPanel, rewardsPanelForChildrenPositions, createPos, skipBtn;
    OpeningWatchdog lootboxErrorCor{"Opening DailyMissionLootbox took more than {0} seconds.", WatchdogSeconds};

    void SkipAnim();
    void AnimEvent_PlayOpenSfx();
    void AnimEvent_ShowRewards();
    void OkButton();
    void stopLootboxErrorCor() { lootboxErrorCor.stop(); }
    void onAnimationEvent(const std::string& name) override;

    platform::AudioSource* sound(Sound s) const;
    RewardFlyOut* flyOut() const { return flyOut_; }

protected:
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

private:
    platform::Routine showRewards(common::duneforge::Lootbox reward);

    RewardFlyOut* flyOut_ = nullptr;
    bool rewardsShown_ = false;
};
