/*
 * Tracks the state of the current connection and starts the login on it. Service() runs the queued
 * callbacks, the handlers attached by init() update two flags and raise the matching event, and a
 * login reply finally marks the service as connected. An open socket alone therefore does not make
 * IsConnected() true. init() needs a connection to be set, and must run again for a new one.
 */
#include "net/NewNetworkServiceBase.h"

#include "platform/core/FrameWaker.h"

namespace Holmgate {

NewNetworkServiceBase::NewNetworkServiceBase()
    : betweenFrames_(platform::FrameWaker::addBetweenFrames([this] { Service(); })) {}

// The registered callback captures this, so it has to be removed before the object goes away.
NewNetworkServiceBase::~NewNetworkServiceBase() { platform::FrameWaker::removeBetweenFrames(betweenFrames_); }

void NewNetworkServiceBase::init() {
    connection->OnConnected.subscribe(this, forCurrent<>([this] { Connection_OnConnected(); }));
    connection->OnConnectionFailed.subscribe(this, forCurrent<>([this] { Connection_OnConnectionFailed(); }));
    connection->OnDisconnected.subscribe(this, forCurrent<>([this] { Connection_OnDisconnected(); }));
}

void NewNetworkServiceBase::Connect() { connection->Connect(); }

void NewNetworkServiceBase::Disconnect() {
    connection->Disconnect();
    // Cleared here without waiting for the queued close. If the connection is replaced before that
    // close is delivered, forCurrent drops it and isInReconnection is not set by it.
    isConnected_ = false;
}

void NewNetworkServiceBase::Authenticate(std::optional<std::string> username, std::optional<std::string> password,
                                         std::optional<std::string> AdID, std::optional<std::string> DeviceID,
                                         std::optional<std::string> DeviceModel, std::optional<std::string> DeviceName,
                                         std::int32_t Market, std::optional<std::string> OS, std::int32_t Version,
                                         std::int32_t diameter, bool sendAuthenticateNotReconnect,
                                         std::int32_t playerId, std::optional<std::string> playerStoredData) {
    // Both messages are built whatever the flag says. playerId goes into the reconnect request
    // alone, and the other values go into the authentication request.
    common::duneforge::ReconnectArgs reconnect;
    reconnect.PlayerID = playerId;
    common::duneforge::AuthenticationArgs args;
    args.DeviceID = std::move(DeviceID);
    args.Username = std::move(username);
    args.Password = std::move(password);
    args.AdID = std::move(AdID);
    args.Version = Version;
    args.DeviceName = std::move(DeviceName);
    args.DeviceModel = std::move(DeviceModel);
    args.OS = std::move(OS);
    args.Market = Market;
    args.Diameter = diameter;
    args.StoredData = std::move(playerStoredData);
    connection->Authentication(
        sendAuthenticateNotReconnect, reconnect,
        forCurrent<const common::duneforge::ReconnectRes&>([this](const common::duneforge::ReconnectRes& r) { OnReconnect(r); }),
        args,
        forCurrent<const common::duneforge::AuthenticationRes&>(
            [this](const common::duneforge::AuthenticationRes& r) { OnAuthenticated(r); }));
}

void NewNetworkServiceBase::Service() {
    // Held for the batch: a handler may replace the connection meanwhile.
    const std::shared_ptr<ClientSDK::ServerConnection> current = connection;
    // Null between the base constructor, which registers this method, and the first
    // initializeServerConnection.
    if (current) current->Update();
}

void NewNetworkServiceBase::OnAuthenticated(const common::duneforge::AuthenticationRes& r) {
    OnAuthenticationReady.raise(r);
    // Set after the raise, so a handler running inside the event does not yet see this change.
    isConnected_ = true;
}

void NewNetworkServiceBase::OnReconnect(const common::duneforge::ReconnectRes& r) {
    OnReconnectDataReady.raise(r);
    isConnected_ = true;
}

void NewNetworkServiceBase::Connection_OnConnected() {
    // The flag outlives failed attempts and replaced connections. Loss, failed attempt, open gives
    // OnConnectionResumed; a further open with no new loss gives OnConnected.
    if (isInReconnection) OnConnectionResumed.raise();
    else OnConnected.raise();
    isInReconnection = false;
}

void NewNetworkServiceBase::Connection_OnConnectionFailed() {
    isConnected_ = false;
    OnConnectionFailed.raise();
}

void NewNetworkServiceBase::Connection_OnDisconnected() {
    // Both flags are updated before the raise, so a handler may replace the connection and connect
    // again from inside the event.
    isInReconnection = true;
    isConnected_ = false;
    OnDisconnected.raise();
}

} // namespace Holmgate
