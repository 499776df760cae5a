#pragma once

#include "net/EventList.h"
#include "net/NetworkMessages.h"
#include "net/NewNetworkServiceBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Holmgate {

// The one object through which the client talks to the game server, for the whole run.
//
// - Send<X>(values): builds a fresh <X>Args from the values and sends it at once on the current connection
//   (read at each call, so a send after a reconnect goes out on the new one). Nothing is checked, cached,
//   retried or waited for: a send while the connection is down gets no reply. A caller that must not lose a
//   request waits for IsConnected() first.
// - On<X>DataReady: raised with the whole reply of Send<X>, for every current subscriber (a reply is not
//   routed back to the screen that sent the request).
// - The server events (OnTurnChanged, OnShot, ...): raised with each push of their message.
//
// Events are EventList: subscribe(object, &Class::method) / unsubscribe(object, &Class::method), or a callable
// under an owner pointer; or listen(...), which returns a Subscription token that ends the subscription with it.
// A caller's reply callback made with Holmgate::replyTo(this, ...) does nothing once its panel is gone.
//
// The driver's use: construct it with the server's address, subscribe, Connect(); call Service() once a frame;
// on OnConnected (first connection) or OnConnectionResumed (after a loss) call Authenticate(...) with
// sendAuthenticateNotReconnect true or false; IsConnected() turns true when OnAuthenticationReady or
// OnReconnectDataReady has been raised. After OnDisconnected: initializeServerConnection(host, port), then
// Connect() again; after OnConnectionFailed: Connect() again on the same connection. initializeServerConnection gives the service a new connection (new peer, request ids
// from 1) and rewires the relays to it, so subscriptions survive every reconnect; what the replaced connection
// still delivers never reaches the events. Main thread only. The rows of NetworkMessages.h build the senders
// and events.
class NewNetworkService : public NewNetworkServiceBase {
public:
    NewNetworkService(const std::string& host, std::uint16_t port);

    // A new ServerConnection to host:port becomes the current one and is wired; it does not connect.
    void initializeServerConnection(const std::string& host, std::uint16_t port);

#define DUNEFORGE_DECLARE_REPLY_SENDER(sender, method, Args, Res, event, params, ...)                               \
    void sender params;                                                                                           \
    EventList<const common::duneforge::Res&> event;
    DUNEFORGE_REPLY_REQUESTS(DUNEFORGE_DECLARE_REPLY_SENDER)
#undef DUNEFORGE_DECLARE_REPLY_SENDER

#define DUNEFORGE_DECLARE_CALLER_REPLY_SENDER(sender, method, Args, Res, params, callback, ...) void sender params;
    DUNEFORGE_CALLER_REPLY_REQUESTS(DUNEFORGE_DECLARE_CALLER_REPLY_SENDER)
#undef DUNEFORGE_DECLARE_CALLER_REPLY_SENDER

    // The reply goes to onsucceeded only, no event.
    void SendGetPlayerResources(NetworkResponseHandler<common::duneforge::GetPlayerResourcesRes> onsucceeded);

#define DUNEFORGE_DECLARE_ONE_WAY_SENDER(sender, method, Args, params, ...) void sender params;
    DUNEFORGE_ONE_WAY_REQUESTS(DUNEFORGE_DECLARE_ONE_WAY_SENDER)
#undef DUNEFORGE_DECLARE_ONE_WAY_SENDER

#define DUNEFORGE_DECLARE_SERVER_EVENT(Type, serviceEvent, relayName)                                               \
    EventList<const common::duneforge::Type&> serviceEvent;
    DUNEFORGE_SERVER_EVENTS(DUNEFORGE_DECLARE_SERVER_EVENT)
#undef DUNEFORGE_DECLARE_SERVER_EVENT
};

} // namespace Holmgate
