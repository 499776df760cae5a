#pragma once

#include "protocol/game/RoomRecords.h"

#include "platform/core/Component.h"

// The matchmaking panel of the menu and of the battle scene: turns a battle mode into a matchmaking
// request, shows the search and the versus sequence, and loads the battle when the room starts.
class MatchMakingPanel : public platform::Component {
public:
    // A mode button: the mode's own ticket price, a normal match.
    void startMatchMaking(int mode);
    // The full entry (event buttons pass their event's type, id and ticket price).
    void startMatchMaking(int mode, common::duneforge::GameEventType eventType, int eventId, int ticketsNeeded);
};
