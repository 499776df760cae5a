#pragma once

#include <functional>

namespace Holmgate {
class NewNetworkService;
}

// Connects the outside services to the game server: the data layer's resource reports and the push
// token's send. `service` gives the run's network service (null while there is none).
class ServerLink {
public:
    using ServiceAccess = std::function<Holmgate::NewNetworkService*()>;

    static void install(ServiceAccess service);
    static void uninstall();
};
