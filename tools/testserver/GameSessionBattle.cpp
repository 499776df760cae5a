/*
 * Passes the battle requests of a connection to its room and creates that room when a match
 * begins. The handler checks that a battle is running and acknowledges one-way requests, while the
 * turns themselves are left to BattleRoom, which sends its events through the callback given to it
 * in startRoom. The client gets the data of both sides first and RoomStarted after it.
 */
#include "tools/testserver/GameSession.h"

#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"
#include "tools/testserver/ServerClock.h"

#include "platform/core/Log.h"
#include "protocol/game/BattleEventMessages.h"
#include "protocol/game/MatchmakingMessages.h"
#include "protocol/game/TurnMessages.h"

using namespace common::duneforge;

namespace {

// The bots' player ids lie far above the accounts'.
constexpr std::int32_t FirstBotId = 900000;

} // namespace

bool GameSession::handleBattleMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    const bool oneWay = isOneWayRequest(key);
    // Called only inside a matched branch, so a one-way request is acknowledged before the room
    // acts on it, and also when no battle is running. The branch returns true in both cases
    // because the message was recognised.
    auto inRoom = [&]() -> BattleRoom* {
        if (oneWay) acknowledge(id);
        if (room_ && !room_->over()) return room_.get();
        platform::Log::infof("[testserver] connection {}: {} outside a battle", number_, messageName(key));
        return nullptr;
    };
    if (const auto* ready = messageAs<GameplayIsReadyArgs>(m)) {
        if (auto* r = inRoom()) r->gameplayIsReady(*ready);
        return true;
    }
    if (const auto* moved = messageAs<MoveTankArgs>(m)) {
        if (auto* r = inRoom()) r->tankMoved(*moved);
        return true;
    }
    if (const auto* shoot = messageAs<ShootArgs>(m)) {
        if (auto* r = inRoom()) r->shoot(*shoot);
        return true;
    }
    if (const auto* finished = messageAs<ShotIsFinishedArgs>(m)) {
        if (auto* r = inRoom()) r->shotIsFinished(*finished);
        return true;
    }
    if (const auto* cuts = messageAs<BroadcastDestructionsArgs>(m)) {
        if (auto* r = inRoom()) r->broadcastDestructions(*cuts);
        return true;
    }
    if (const auto* take = messageAs<TakeInGameLootboxArgs>(m)) {
        if (auto* r = inRoom()) r->takeLootbox(*take);
        return true;
    }
    if (messageAs<ResignArgs>(m)) {
        if (auto* r = inRoom()) r->resign();
        return true;
    }
    return false;
}

void GameSession::startRoom(BattleRoom::Setup setup) {
    // Ends the pending matchmaking even if there turns out to be no account to start a room for.
    matchmaking_ = 0;
    if (!account_) return;
    setup.id = context_.nextRoomId++;
    // Seed and bot id both follow from the room id, so the same options and room order repeat the
    // same seeds. With a base seed of 100, room 3 gets seed 103 and bot 900003.
    setup.seed = context_.options.seed + static_cast<std::uint32_t>(setup.id);
    setup.botId = FirstBotId + static_cast<std::int32_t>(setup.id);
    // The session owns the room and the room keeps this callback, so a shared pointer here would
    // form a cycle that frees neither. Once the session is gone, the callback does nothing.
    std::weak_ptr<GameSession> weak = weak_from_this();
    room_ = std::make_shared<BattleRoom>(setup, *account_, context_.rules, context_.options, *context_.clock,
                                         [weak](std::vector<std::uint8_t> body) {
                                             if (auto self = weak.lock()) self->sendFrame(0, std::move(body));
                                         });
    const RoomData& room = room_->roomData();
    UpdateMatchmakingInfo info;
    info.LeftPlayersData = room.LeftPlayersData;
    info.RightPlayersData = room.RightPlayersData;
    sendFrame(0, MessagePack::MessageSerializer::serialize(info));

    RoomStarted started;
    started.RoomData = room;
    MessagePack::OrderedMap<std::int32_t, std::int32_t> weapons;
    for (const auto& [shell, count] : account_->weapons) weapons.insert(shell, count);
    started.Weapons = std::move(weapons);
    sendFrame(0, MessagePack::MessageSerializer::serialize(started));
    platform::Log::infof("[testserver] connection {}: room {} started on map {}", number_, setup.id,
                         room.TerrainNumber);
}
