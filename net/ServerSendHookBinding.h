#pragma once

#include "data/ServerSendHook.h"
#include "net/NewNetworkService.h"

#include <functional>

// Fills the data layer's send hook with the network service, so the data layer sends without seeing net/.
// The connection driver binds it once it has made the service, passing its wait-for-the-connection routine,
// and unbinds it before the service goes away.
class ServerSendHookBinding {
public:
    using AfterConnected = std::function<void(std::function<void()> action)>;

    static void bind(Holmgate::NewNetworkService& service, AfterConnected afterConnected);
    // Empties the slots: sends are dropped with the hook's log line again.
    static void unbind();
};
