/*
 * Copies the snapshot's share of the account by value, so later changes to the player do not reach
 * it.
 */
#include "data/PlayerModel.h"

#include "data/Player.h"

PlayerModel PlayerModel::from(const Player& player) {
    // C++ requires designated initialisers to follow the member order declared in PlayerModel.
    return PlayerModel{.id = player.id,
                       .email = player.email,
                       .source = player.source,
                       .group = player.group,
                       .avatar = player.avatar,
                       .playerXp = player.playerXp,
                       .coin = player.coin,
                       .gem = player.gem,
                       .lastTimeRewarded = player.lastTimeRewarded,
                       .playerTanksData = player.playerTanksData};
}
