#pragma once

#include <functional>

namespace Holmgate {
class NewNetworkService;
}

// How the battle reaches the server: the network service whose events it follows and through which
// it sends, and the wait for the connection that every battle request goes through. The loading
// scene's connector provides it for the run.
class BattleConnection {
public:
    virtual ~BattleConnection() = default;
    virtual Holmgate::NewNetworkService* networkService() = 0;
    // Runs the action once the connection is up (at once when it is).
    virtual void doSomeThingAfterConnected(std::function<void()> action) = 0;
    // The local player's account id.
    virtual int localPlayerId() const = 0;
};
