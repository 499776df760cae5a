#pragma once

#include <functional>

namespace Holmgate {
class NewNetworkService;
}

// Connects the outside services to the game server: the analytics facade's resource reports and its
// wait for the connection, and the push token's send. `service` gives the run's network service
// (null while there is none); `afterConnected` runs an action once the connection is up.
class ServerLink {
public:
    using ServiceAccess = std::function<Holmgate::NewNetworkService*()>;
    using AfterConnected = std::function<void(std::function<void()> action)>;

    static void install(ServiceAccess service, AfterConnected afterConnected);
    static void uninstall();
};
