#include "tools/testserver/GameSession.h"

#include "tools/testserver/Account.h"
#include "tools/testserver/BattleRoom.h"
#include "tools/testserver/MessageCast.h"
#include "tools/testserver/MessageNames.h"

#include "protocol/MessageSerializer.h"
#include "protocol/game/BattleEventMessages.h"

using namespace common::duneforge;

bool GameSession::handleHudMessage(std::int32_t id, int key, const Pelto::Common::Message* m) {
    const auto* chat = messageAs<ChatArgs>(m);
    if (!chat) return false;
    if (isOneWayRequest(key)) acknowledge(id);
    // The room's only human is this connection: the item comes back to it as its own bubble.
    if (!account_ || !room_ || room_->over()) return true;
    ChatSent sent;
    sent.PlayerID = account_->playerId;
    sent.MessageCode = chat->MessageCode;
    sendFrame(0, MessagePack::MessageSerializer::serialize(sent));
    return true;
}
