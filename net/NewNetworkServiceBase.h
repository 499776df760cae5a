#pragma once

#include "net/EventList.h"
#include "net/ServerConnection.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/InitialDataMessages.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Holmgate {

// The base of the network service: owns the current ServerConnection, turns its connection callbacks into the
// service's connection-state events (a first connection apart from one after a loss), keeps IsConnected (the
// login chain has completed on the current connection) and isInReconnection (a loss came and no connection
// has opened since), starts the login chain, and pumps the connection's queue in Service. Main thread only.
//
// Only the current connection reaches the service: callbacks that an earlier connection still delivers (its
// queue is no longer run, but a batch in progress may finish) are dropped.
class NewNetworkServiceBase {
public:
    using NetworkEventHandler = std::function<void()>;
    template <class T>
    using NetworkResponseHandler = std::function<void(const T& data)>;

    // The service also runs Service() in the pauses between frames of the headless loop (FrameWaker), so a
    // reply is handled, and the next request of a chain sent, as soon as it arrives.
    NewNetworkServiceBase();
    virtual ~NewNetworkServiceBase();
    NewNetworkServiceBase(const NewNetworkServiceBase&) = delete;
    NewNetworkServiceBase& operator=(const NewNetworkServiceBase&) = delete;

    std::shared_ptr<ClientSDK::ServerConnection> connection;

    EventList<> OnConnected;         // a connection opened with no loss before it
    EventList<> OnDisconnected;      // the connection was lost or closed
    EventList<> OnConnectionFailed;  // an attempt failed or timed out
    EventList<> OnConnectionResumed; // a connection opened after a loss
    EventList<const common::duneforge::ReconnectRes&> OnReconnectDataReady;
    EventList<const common::duneforge::AuthenticationRes&> OnAuthenticationReady;

    bool isInReconnection = false;
    bool IsConnected() const { return isConnected_; }

    // Attaches the base's connection-state handlers to the current connection.
    void init();
    void Connect();
    // Closes the current connection; IsConnected is false at once, OnDisconnected follows from the queue.
    void Disconnect();
    void Authenticate(std::optional<std::string> username, std::optional<std::string> password,
                      std::optional<std::string> AdID, std::optional<std::string> DeviceID,
                      std::optional<std::string> DeviceModel, std::optional<std::string> DeviceName,
                      std::int32_t Market, std::optional<std::string> OS, std::int32_t Version, std::int32_t diameter,
                      bool sendAuthenticateNotReconnect, std::int32_t playerId,
                      std::optional<std::string> playerStoredData);
    // Runs the current connection's queued callbacks; the driver calls it once a frame.
    void Service();

    void OnAuthenticated(const common::duneforge::AuthenticationRes& r);
    void OnReconnect(const common::duneforge::ReconnectRes& r);
    void Connection_OnConnected();
    void Connection_OnConnectionFailed();
    void Connection_OnDisconnected();

protected:
    // True while c is the current connection: late callbacks of a replaced one are dropped with it.
    bool isCurrent(const ClientSDK::ServerConnection* c) const { return c != nullptr && c == connection.get(); }

    // A handler that runs only while the connection it was made for is the current one.
    template <class... Args, class F>
    std::function<void(Args...)> forCurrent(F f) {
        return [this, c = connection.get(), f = std::move(f)](Args... args) {
            if (isCurrent(c)) f(std::forward<Args>(args)...);
        };
    }

private:
    bool isConnected_ = false;
    int betweenFrames_ = 0;
};

} // namespace Holmgate
