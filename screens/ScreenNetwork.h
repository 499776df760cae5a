#pragma once

#include <functional>

namespace Holmgate {
class NewNetworkService;
}

// How the screens reach the run's network service: the connector's by default; tests may point it
// at a service of their own.
class ScreenNetwork {
public:
    using Access = std::function<Holmgate::NewNetworkService*()>;

    // The service, or null while there is none.
    static Holmgate::NewNetworkService* service();
    // An empty access goes back to the connector's service.
    static void setAccess(Access access);
};
