/*
 * Looks up the network service afresh on each call, with an installed access taking precedence
 * over the connector.
 */
#include "screens/ScreenNetwork.h"

#include "net/NewNetworkConnector.h"

namespace {

ScreenNetwork::Access& access() {
    // Built on first use, so setAccess works even during static initialisation.
    static ScreenNetwork::Access a;
    return a;
}

} // namespace

Holmgate::NewNetworkService* ScreenNetwork::service() {
    if (access()) return access()();
    NewNetworkConnector* connector = NewNetworkConnector::instance.get();
    return connector ? connector->networkService.get() : nullptr;
}

void ScreenNetwork::setAccess(Access a) { access() = std::move(a); }
