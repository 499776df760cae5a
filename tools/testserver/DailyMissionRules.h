#pragma once

#include "platform/core/DateTime.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/RewardMessages.h"
#include "protocol/game/RewardRecords.h"
#include "protocol/game/RoomRecords.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct Account;

// One account's daily missions as the test server counts them: the day they belong to, the progress
// of each mission, the rewards taken.
struct DailyMissionDay {
    std::int64_t day = -1; // the UTC day number; -1 before the first count
    std::map<common::duneforge::DailyMissionItem, int> counts;
    std::set<common::duneforge::DailyMissionItem> claimed;
    bool finalClaimed = false;
};

// The test server's seven daily missions, counted from the account's battles, critical hits, pickups,
// free chests and shell purchases. A day runs from UTC midnight to the next on the server's clock; a new
// day starts every mission again. The final chest is ready once every mission is completed.
class DailyMissionRules {
public:
    static constexpr int OneVsOneBattles = 3;
    static constexpr int TwoVsTwoBattles = 1;
    static constexpr int FriendlyBattles = 1;
    static constexpr int DamageDoublers = 1;
    static constexpr int CriticalHits = 2;
    static constexpr int FreeChests = 1;
    static constexpr int BulletPurchases = 1;

    static constexpr const char* NotCompleted = "این ماموریت هنوز انجام نشده است";
    static constexpr const char* AlreadyClaimed = "جایزه این ماموریت را قبلا گرفته اید";
    static constexpr const char* UnknownMission = "امروز چنین ماموریتی نداری";
    static constexpr const char* FinalNotReady = "برای صندوق پایانی همه ماموریت ها را انجام بده";
    static constexpr const char* FinalTaken = "صندوق پایانی امروز را گرفته ای";
    static constexpr const char* Claimed = "جایزه ماموریت را گرفتی!";

    struct Mission {
        common::duneforge::DailyMissionItem id;
        const char* nameFa;
        const char* nameEn;
        int total;
    };
    static const std::vector<Mission>& missions();

    // The mission that a finished battle of this kind counts for, if any (training counts for none).
    static std::optional<common::duneforge::DailyMissionItem> battleMission(common::duneforge::GameMode mode, int teamSize);

    // Counts one step of a mission; the notice when the step completes it.
    static std::optional<common::duneforge::MissionCompleted> count(Account& account, common::duneforge::DailyMissionItem item,
                                                                    platform::DateTime now);
    static common::duneforge::GetPlayerDailyMissionsRes list(Account& account, platform::DateTime now);
    // A claim that is refused carries Result false, its reason and no reward.
    static common::duneforge::ClaimDailyMissionRewardRes claim(Account& account, common::duneforge::DailyMissionItem item,
                                                               platform::DateTime now);
    static common::duneforge::ClaimDailyMissionsFinalRewardRes claimFinal(Account& account, platform::DateTime now);

    // The end of the day `now` falls on: the next UTC midnight.
    static platform::DateTime endOfDay(platform::DateTime now);
    // What each mission and the final chest give.
    static common::duneforge::Lootbox rewardOf(const Account& account, common::duneforge::DailyMissionItem item);
    static common::duneforge::Lootbox finalReward(const Account& account);

private:
    static void settle(Account& account, platform::DateTime now);
    static bool allCompleted(const Account& account);
};
