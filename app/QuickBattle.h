#pragma once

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
    void onDestroy() override;

private:
    void onRoomStarted(const common::duneforge::RoomStarted& started);
    void unsubscribe();

    bool asked_ = false;
    bool subscribed_ = false;
};
