/*
 * Raises the loading cover, sends a request once connected and passes results to the menu hub;
 * with no hub, the display calls do nothing.
 */
#include "menu/CoveredRequest.h"

#include "screens/MenuHub.h"
#include "screens/ScreenNetwork.h"

#include "data/ServerSendHook.h"

void CoveredRequest::send(Send send) {
    showLoading(true);
    ServerSendHook::afterConnected([send = std::move(send)] {
        // The service is looked up at sending time, and without one the request is dropped.
        if (Holmgate::NewNetworkService* service = ScreenNetwork::service()) send(*service);
    });
}

void CoveredRequest::showLoading(bool show) {
    if (MenuHub* hub = MenuHub::current()) hub->showOrHideLoading(show);
}

void CoveredRequest::showResult(bool success, const std::string& message) {
    if (MenuHub* hub = MenuHub::current()) hub->showSuccessOrFailurePanel(success, message);
}
