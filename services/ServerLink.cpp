#include "services/ServerLink.h"

#include "data/GameAnalyticsScript.h"
#include "net/NewNetworkService.h"
#include "platform/core/Log.h"
#include "services/FirebaseInit.h"

void ServerLink::install(ServiceAccess service, AfterConnected afterConnected) {
    GameAnalyticsScript::setResourceFlowSender([service](const common::duneforge::SaveResourceFlowArgs& a) {
        Holmgate::NewNetworkService* s = service ? service() : nullptr;
        if (!s) {
            platform::Log::warning("No network service for the resource flow");
            return;
        }
        s->SendSaveResourceFlow(a.Value, a.GameResource, a.FlowType, a.FlowReason);
    });
    GameAnalyticsScript::setAfterConnected(afterConnected);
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

void ServerLink::uninstall() {
    GameAnalyticsScript::setResourceFlowSender({});
    GameAnalyticsScript::setAfterConnected({});
    FirebaseInit::setTokenChannel({});
}
