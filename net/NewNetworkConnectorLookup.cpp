// The server address lookup of NewNetworkConnector: the stored or built-in address, the server state
// endpoint asked at the same time, and the one start of the run's connection.
#include "net/NewNetworkConnector.h"

#include "net/ServerStateHelper.h"
#include "net/SharedUtils.h"

#include "data/DataPersistanceUtility.h"
#include "data/StorageKeys.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <memory>

platform::Routine NewNetworkConnector::TryToGetServerIp() {
    const auto storedHost = DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::serverIp);
    host = SharedUtils::IsNullOrEmpty(storedHost) ? settings().defaultHost : *storedHost;
    const auto storedPort = DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::serverPort);
    port = storedPort >= 1 && storedPort <= 65535 ? static_cast<std::uint16_t>(storedPort) : settings().defaultPort;
    startRoutine(SendGetIpRequest());
    co_await platform::seconds(LookupWait);
    if (isUnderMaintenance || tryConnectIsSent) co_return;
    startConnection();
}

platform::Routine NewNetworkConnector::SendGetIpRequest() {
    if (!http_) http_ = std::make_unique<platform::HttpClient>(platform::Engine::current().mainThread());
    auto result = std::make_shared<std::optional<platform::HttpResult>>();
    http_->get(settings().stateUrl, [result](const platform::HttpResult& r) { *result = r; });
    // The condition holds a plain pointer: `result` lives in this frame until the routine ends.
    const auto* pending = result.get();
    co_await platform::until([pending] { return pending->has_value(); });

    const platform::HttpResult& answer = **result;
    if (answer.ok()) {
        const auto storedHost =
            DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::serverIp);
        const auto storedPort = DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::serverPort);
        ServerStateHelper state;
        switch (ServerStateHelper::read(answer.body, state)) {
        case ServerStateHelper::Reading::NotAnObject:
            platform::Log::warning("The server state answer is not a JSON object");
            co_return; // the 5-second path starts the connection
        case ServerStateHelper::Reading::BadAddress:
            // Counts as a failed lookup: nothing is used or stored.
            platform::Log::warning("The server state answer has no usable address");
            break;
        case ServerStateHelper::Reading::Valid:
            host = state.IP;
            port = state.Port;
            // Each save writes the store through to the disk: only a changed address is written.
            if (storedHost != std::optional<std::string>(state.IP))
                DataPersistanceUtility::saveDataToPlayerPrefs(std::optional<std::string>(state.IP), StorageKeys::serverIp);
            if (storedPort != state.Port)
                DataPersistanceUtility::saveDataToPlayerPrefs(static_cast<int>(state.Port), StorageKeys::serverPort);
            if (state.underMaintenance()) {
                isUnderMaintenance = true;
                if (messageBox) {
                    messageBox->gameObject().setActive(true);
                    messageBox->SetPanel(state.Message);
                }
                co_return;
            }
            break;
        }
    } else if (answer.networkError) {
        platform::Log::warningf("Server state lookup failed: {}", answer.error);
    } else {
        platform::Log::warningf("Server state lookup failed: HTTP {}", answer.status);
    }
    CheckAndSendTryConnect();
}

void NewNetworkConnector::CheckAndSendTryConnect() {
    if (tryConnectIsSent) return;
    startConnection();
}

void NewNetworkConnector::startConnection() {
    tryConnectIsSent = true;
    initNetworkService(host, port);
}
