/*
 * Plugs the network service into two places that need to send without knowing it: the
 * resource-flow hook and the push token channel. The accessor is copied into the callbacks and
 * asked again on each send, so a service that is replaced or goes away between sends is noticed.
 */
#include "services/ServerLink.h"

#include "data/ServerSendHook.h"
#include "net/NewNetworkService.h"
#include "platform/core/Log.h"
#include "services/FirebaseInit.h"

void ServerLink::install(ServiceAccess service) {
    // A report made while there is no service is dropped with a warning, not queued.
    ServerSendHook::current().SendSaveResourceFlow = [service](const common::duneforge::SaveResourceFlowArgs& a) {
        Holmgate::NewNetworkService* s = service ? service() : nullptr;
        if (!s) {
            platform::Log::warning("No network service for the resource flow");
            return;
        }
        s->SendSaveResourceFlow(a.Value, a.GameResource, a.FlowType, a.FlowReason);
    };
    // The first callback tells whether a token can be sent now, the second sends it. Without a
    // service the first answers false and the second does nothing.
    FirebaseInit::setTokenChannel({[service] {
                                       Holmgate::NewNetworkService* s = service ? service() : nullptr;
                                       return s && s->IsConnected();
                                   },
                                   [service](const std::string& token) {
                                       if (Holmgate::NewNetworkService* s = service ? service() : nullptr) {
                                           s->SendSaveFirebaseToken(token);
                                       }
                                   }});
}

// Empties both hooks, which also lets go of the copied accessors.
void ServerLink::uninstall() {
    ServerSendHook::current().SendSaveResourceFlow = {};
    FirebaseInit::setTokenChannel({});
}
