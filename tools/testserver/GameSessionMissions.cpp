/*
 * Counts progress towards the daily missions and answers the requests to list them and claim their
 * rewards. The session only sorts the messages and picks the moment; DailyMissionRules works on
 * the account and builds the replies. Critical hits and damage doublers arrive as client reports
 * and go through countDailyMission, which may send an event back. Both paths take the time from
 * ChestRules::now, so counting and claiming share one notion of the current day.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/ChestRules.h"
#include "tools/testserver/DailyMissionRules.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/RewardMessages.h"

using namespace common::duneforge;

// Does nothing before a login. The count is made whatever the options say; they decide only
// whether the resulting notice goes out.
void GameSession::countDailyMission(DailyMissionItem item) {
    if (!account_) return;
    const platform::DateTime now = ChestRules::now(context_.options, context_.clock ? context_.clock->now() : 0);
    const auto notice = DailyMissionRules::count(*account_, item, now);
    if (notice && context_.options.dailyMissionNotices) sendEvent(*notice);
}

bool GameSession::handleMissionsMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    const bool critical = messageAs<TakenDailyMissionCriticalHitArgs>(m) != nullptr;
    if (critical || messageAs<TakenDailyMissionDamageDoublerArgs>(m)) {
        // Acknowledged before the battle is looked at, so a report that doesn't count still gets
        // its answer.
        if (isOneWayRequest(key)) acknowledge(id);
        // Only a report from a running battle counts.
        if (room_ && !room_->over()) countDailyMission(critical ? DailyMissionItem::CRITICAL_HIT : DailyMissionItem::DAMAGE_DOUBLER);
        else platform::Log::infof("[testserver] connection {}: {} outside a battle", number_, messageName(key));
        return true;
    }
    const bool ours = messageAs<GetPlayerDailyMissionsArgs>(m) || messageAs<ClaimDailyMissionRewardArgs>(m) ||
                      messageAs<ClaimDailyMissionsFinalRewardArgs>(m);
    if (!ours) return false;
    const platform::DateTime now = ChestRules::now(context_.options, context_.clock ? context_.clock->now() : 0);
    // Each request gets the empty reply of its own type, since the rules below need an account to
    // work on.
    if (!account_) {
        platform::Log::infof("[testserver] connection {}: {} before a login", number_, messageName(key));
        if (messageAs<GetPlayerDailyMissionsArgs>(m)) reply(id, GetPlayerDailyMissionsRes{});
        else if (messageAs<ClaimDailyMissionRewardArgs>(m)) reply(id, ClaimDailyMissionRewardRes{});
        else reply(id, ClaimDailyMissionsFinalRewardRes{});
        return true;
    }
    if (messageAs<GetPlayerDailyMissionsArgs>(m)) reply(id, DailyMissionRules::list(*account_, now));
    else if (const auto* claim = messageAs<ClaimDailyMissionRewardArgs>(m))
        reply(id, DailyMissionRules::claim(*account_, claim->MissionID, now));
    else reply(id, DailyMissionRules::claimFinal(*account_, now));
    return true;
}
