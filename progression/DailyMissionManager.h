#pragma once

#include "net/Subscription.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/RewardRecords.h"

#include <string>
#include <vector>
#include "protocol/game/MatchmakingMessages.h"

namespace platform {
class Animator;
class GameObject;
class Text;
} // namespace platform
class DailyMissionChestOpeningPanel;
class UpgradeTimerScript;

// The daily missions of the menu: the list as the server tells it (a row per mission with its progress,
// claim button or claimed mark and its reward preview), the three completed counters (panel, status bar,
// shop), the day's count-down, the final chest's looks, the claims of a mission and of the final chest,
// and a short notice for every mission completed (in the menu, or queued during battles). It sits on the
// root of the missions layout, next to the panel; the status-bar button and the shop's copies are found
// in the menu around it. The server counts everything; the client never changes a mission itself.
class DailyMissionManager : public platform::Component {
public:
    static constexpr int CounterTotal = 7;            // the counters read at most "7/7"
    static constexpr int HideButtonAtCompleted = 10;  // this many completed missions hide the status-bar button
    static constexpr double NoticeSeconds = 4;        // a notice's time on screen
    static constexpr double NoticeGapSeconds = 1;     // before each queued battle notice
    static constexpr double DayEndReaskSeconds = 5;   // after the day's end, before the next day's list is asked
    static constexpr const char* FlashState = "Flash";
    static constexpr const char* NoFlashState = "noFlash";
    static constexpr const char* StatusBarButtonPath = "StatusBar/DailyMissionButton";

    // A row's parts, by position in the row template.
    enum RowPart { NameLabel, StatusArea, RewardArea };
    enum StatusPart { ProgressGroup, ClaimButton, ClaimedMark };
    enum RewardPart { Preview, ReceivedMark };
    enum PreviewPart { AmountLabel, CoinIcon, GemIcon, WeaponIcon, TicketIcon };

    platform::Ref<platform::GameObject> dailyMissionPanel, dailyMissionStatusBarBtn;
    platform::Ref<platform::GameObject> missionPrefab, contentParent, missionCompletedNotificationPrefab;
    platform::Ref<UpgradeTimerScript> timerText;
    platform::Ref<platform::Text> counterText, counterTextInStatusBar;
    platform::Ref<platform::GameObject> chestLocked, chestActive, chestReceived;
    platform::Ref<DailyMissionChestOpeningPanel> ChestOpeningPanel;
    common::duneforge::DailyMissionItem clickedItemToClaimReward{};

    void OpenDailyMissionPanel();
    void ClaimMissionReward(common::duneforge::DailyMissionItem id);
    void ClaimFinalReward();
    // The day is over: the panel and its status-bar button hide until the next list reply.
    void EndTime();

    void OnGetPlayerDailyMissionsDataReady(const common::duneforge::GetPlayerDailyMissionsRes& data);
    void OnClaimDailyMissionRewardDataReady(const common::duneforge::ClaimDailyMissionRewardRes& data);
    void OnClaimDailyMissionsFinalRewardDataReady(const common::duneforge::ClaimDailyMissionsFinalRewardRes& data);
    void OnMissionCompleted(const common::duneforge::MissionCompleted& data);

    // The rows drawn by the last list reply, in order.
    std::vector<platform::GameObject*> rows() const;
    // The notices on screen.
    std::vector<platform::GameObject*> notices() const;

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    // The queued battle notices, one after another.
    platform::Routine ShowCompletedMissinsNotifs();
    platform::Routine askAfterDayEnd();
    platform::GameObject* createNotice(const std::string& message);
    void drawRow(platform::GameObject& row, const common::duneforge::DailyMission& mission);
    void setFinalChest(bool ready, bool taken);
    void flashStatusBarButton(bool flash);
    void setCounters(int completed);
    void askList();

    Subscription list_, claim_, finalClaim_, completed_;
    platform::RoutineHandle dayEnd_;
    std::vector<platform::Ref<platform::GameObject>> rows_, notices_;
};
