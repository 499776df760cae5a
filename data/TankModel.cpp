/*
 * Copies a player record into a tank model, turning absent texts into empty strings, and derives
 * the badge from the level. Each use of this constructor also sends one analytics event, so build
 * a model from a record once and copy it afterwards.
 */
#include "data/TankModel.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"

#include <algorithm>

TankModel::TankModel(const common::duneforge::PlayerData& Data, int side, int teamId)
    : playerId(Data.PlayerID),
      nickname(Data.Nickname.value_or("")),
      username(Data.Username.value_or("")),
      inviteCode(Data.InviteCode.value_or("")),
      initialArmor(Data.ArmorUpgrade),
      avatar(Data.Avatar),
      tankSkin(Data.CurrentTankSkin),
      tankID(Data.CurrentTankID),
      isBot(Data.IsBot),
      teamId(teamId),
      side(side),
      level(Data.Level) {
    // Without the resources holder the same kind of limit applies to the fixed badge range: level
    // -1 gives 0, and a level past the end gives badgeCount - 1.
    badge = GameResourcesHolder::instance ? GameResourcesHolder::instance->clampBadge(Data.Level)
                                          : std::clamp(Data.Level, 0, GameResourcesHolder::badgeCount - 1);
    if (isBot) botDifficulty = Data.BotDifficulty;
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->customEvent(isBot ? "MatchWith:AI" : "MatchWith:Human");
}
