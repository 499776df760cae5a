/*
 * Carries game requests to the server and brings replies and server pushes back to the rest of the
 * client. Most bodies are generated from the protocol's row lists, one sender or relay for a row.
 * A sender fills a fresh message and hands it to the current connection together with a handler
 * wrapped in forCurrent. The answer arrives later, when Service() runs the connection's queue, and
 * leaves as an event or through the caller's callback.
 */
#include "net/NewNetworkService.h"

#include "platform/core/Log.h"

#include <utility>

namespace Holmgate {

// The base constructor has already registered Service() with the FrameWaker while connection was
// still null; this call supplies the first connection.
NewNetworkService::NewNetworkService(const std::string& host, std::uint16_t port) {
    initializeServerConnection(host, port);
}

void NewNetworkService::initializeServerConnection(const std::string& host, std::uint16_t port) {
    connection = std::make_shared<ClientSDK::ServerConnection>(host, port);
    // Must follow the assignment above. init() and the relays below subscribe on the connection
    // member, and forCurrent remembers connection.get() at the moment it is called, so wiring done
    // earlier would not belong to the new connection.
    init();
// The relays sit in the new connection's own event lists, so repeated calls do not stack them up.
#define DUNEFORGE_WIRE_RELAY(Type, serviceEvent, relayName)                                                        \
    connection->On##Type.subscribe(                                                                               \
        this, forCurrent<const common::duneforge::Type&>(                                                         \
                  [this](const common::duneforge::Type& message) { serviceEvent.raise(message); }));
    DUNEFORGE_SERVER_EVENTS(DUNEFORGE_WIRE_RELAY)
#undef DUNEFORGE_WIRE_RELAY
}

// The local copy is a second owner, so the connection outlives the call even if the member is
// reassigned meanwhile. The row's trailing arguments are statements that run between the creation
// of args and the send.
#define DUNEFORGE_DEFINE_REPLY_SENDER(sender, method, Args, Res, event, params, ...)                                \
    void NewNetworkService::sender params {                                                                       \
        const auto current = connection;                                                                          \
        common::duneforge::Args args;                                                                             \
        __VA_ARGS__                                                                                               \
        current->method(args, forCurrent<const common::duneforge::Res&>(                                          \
                                  [this](const common::duneforge::Res& reply) { event.raise(reply); }));         \
    }
DUNEFORGE_REPLY_REQUESTS(DUNEFORGE_DEFINE_REPLY_SENDER)
#undef DUNEFORGE_DEFINE_REPLY_SENDER

#define DUNEFORGE_DEFINE_CALLER_REPLY_SENDER(sender, method, Args, Res, params, callback, ...)                       \
    void NewNetworkService::sender params {                                                                       \
        const auto current = connection;                                                                          \
        common::duneforge::Args args;                                                                             \
        __VA_ARGS__                                                                                               \
        current->method(args, forCurrent<const common::duneforge::Res&>(                                          \
                                  [callback = std::move(callback)](const common::duneforge::Res& reply) {          \
                                      if (callback) callback(reply);                                              \
                                  }));                                                                            \
    }
DUNEFORGE_CALLER_REPLY_REQUESTS(DUNEFORGE_DEFINE_CALLER_REPLY_SENDER)
#undef DUNEFORGE_DEFINE_CALLER_REPLY_SENDER

void NewNetworkService::SendGetPlayerResources(NetworkResponseHandler<common::duneforge::GetPlayerResourcesRes> onsucceeded) {
    connection->SendGetPlayerResources(forCurrent<const common::duneforge::GetPlayerResourcesRes&>(
        [onsucceeded = std::move(onsucceeded)](const common::duneforge::GetPlayerResourcesRes& reply) {
            // Calling an empty std::function throws std::bad_function_call; with this test a
            // caller may pass no handler and ignore the reply.
            if (onsucceeded) onsucceeded(reply);
        }));
}

// No handler is passed, so the service itself learns nothing of the outcome; an error reply ends
// in the log line of ServerConnection::OnFailed.
#define DUNEFORGE_DEFINE_ONE_WAY_SENDER(sender, method, Args, params, ...)                                          \
    void NewNetworkService::sender params {                                                                       \
        const auto current = connection;                                                                          \
        common::duneforge::Args args;                                                                             \
        __VA_ARGS__                                                                                               \
        current->method(args);                                                                                    \
    }
DUNEFORGE_ONE_WAY_REQUESTS(DUNEFORGE_DEFINE_ONE_WAY_SENDER)
#undef DUNEFORGE_DEFINE_ONE_WAY_SENDER

} // namespace Holmgate
