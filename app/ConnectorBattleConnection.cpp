/*
 * Answers the battle's questions about the network and the local player from the app-wide
 * instances. Each call looks its instance up again, so a missing one is met with a fallback and
 * not with a stale pointer.
 */
#include "app/ConnectorBattleConnection.h"

#include "data/Player.h"
#include "data/PlayerPropsManager.h"
#include "net/NewNetworkConnector.h"

#include "platform/core/Log.h"

Holmgate::NewNetworkService* ConnectorBattleConnection::networkService() {
    NewNetworkConnector* c = NewNetworkConnector::instance.get();
    return c ? c->networkService.get() : nullptr;
}

void ConnectorBattleConnection::doSomeThingAfterConnected(std::function<void()> action) {
    // With a connector the call ends here; the log line below is reached when there is none, and
    // the action is then never run.
    if (NewNetworkConnector* c = NewNetworkConnector::instance.get()) return c->doSomeThingAfterConnected(std::move(action));
    platform::Log::info("No connection for the battle: a request is dropped");
}

int ConnectorBattleConnection::localPlayerId() const {
    const PlayerPropsManager* props = PlayerPropsManager::instance.get();
    return props ? props->getPlayer().id : 0;
}

ConnectorBattleConnection& ConnectorBattleConnection::shared() {
    static ConnectorBattleConnection link;
    return link;
}
