#pragma once

#include "net/Subscription.h"
#include "platform/core/Component.h"
#include "protocol/game/MatchmakingMessages.h"

// Starts one battle straight from the menu, for a player without the menu's battle buttons: once the menu
// is up and the session connected, it asks the server for a room of its mode; when the room starts it stores
// it as the current match and opens the battle scene. Lives across scenes; asks once per run.
class QuickBattle : public platform::Component {
public:
    common::duneforge::GameMode mode = common::duneforge::GameMode::Training;

    // A persistent object with the component, for the mode.
    static QuickBattle* install(common::duneforge::GameMode mode);

protected:
    void update() override;

private:
    void onRoomStarted(const common::duneforge::RoomStarted& started);

    bool asked_ = false;
    Subscription roomStarted_; // until the room starts, or the component ends
};
