#pragma once

#include "battle/BattleConnection.h"

// The battle's way to the server in the app: the loading scene's connector, which keeps the one network
// service of the run, and the logged-in player's id.
class ConnectorBattleConnection : public BattleConnection {
public:
    Holmgate::NewNetworkService* networkService() override;
    void doSomeThingAfterConnected(std::function<void()> action) override;
    int localPlayerId() const override;

    // The app's one link, set as the battle's connection when the battle scene is built.
    static ConnectorBattleConnection& shared();
};
