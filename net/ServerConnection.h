#pragma once

#include "net/EventList.h"
#include "net/NetworkMessages.h"
#include "net/ServerProxy.h"
#include "protocol/framework/SessionMessages.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Holmgate::ClientSDK {

// The handler type of the connection's server events.
template <class T>
using ServerEventHandler = std::function<void(const T& serverEvent)>;

// The game's protocol client over one connection: one method per request (the rows of NetworkMessages.h),
// the login chain that opens every connection, and the server events, subscribed by type when it is built and
// raised again as its own events, on the main thread. Every method runs on the main thread.
//
// Requests pass the caller's message unchanged. A reply of the expected type reaches the caller's callback
// once; an error goes to OnFailed, which only logs it; a reply that decodes to nothing is the acknowledgement
// of a one-way request and no result for the others (but the login road's version check and initial data,
// like the chain's steps below, close the connection then); a reply of another type closes the connection; a request
// made while not connected, or still waiting at the close, gets no callback.
class ServerConnection : public Pelto::ServerProxy {
public:
    // Subscribes the server events; does not connect.
    ServerConnection(std::string Host, std::uint16_t Port);

#define DUNEFORGE_DECLARE_REPLY(sender, method, Args, Res, event, params, ...)                                     \
    void method(const common::duneforge::Args& Args, Succeeded<common::duneforge::Res> OnResult);
    DUNEFORGE_REPLY_REQUESTS(DUNEFORGE_DECLARE_REPLY)
#undef DUNEFORGE_DECLARE_REPLY

#define DUNEFORGE_DECLARE_CALLER_REPLY(sender, method, Args, Res, params, callback, ...)                             \
    void method(const common::duneforge::Args& Args, Succeeded<common::duneforge::Res> OnResult);
    DUNEFORGE_CALLER_REPLY_REQUESTS(DUNEFORGE_DECLARE_CALLER_REPLY)
#undef DUNEFORGE_DECLARE_CALLER_REPLY

    // Builds the (memberless) request itself.
    void SendGetPlayerResources(Succeeded<common::duneforge::GetPlayerResourcesRes> onSucceeded);

#define DUNEFORGE_DECLARE_ONE_WAY(sender, method, Args, params, ...) void method(const common::duneforge::Args& Args);
    DUNEFORGE_ONE_WAY_REQUESTS(DUNEFORGE_DECLARE_ONE_WAY)
#undef DUNEFORGE_DECLARE_ONE_WAY

    // The login chain: register, login, then the authentication (flag true) or the reconnect request, each
    // sent when the previous reply has arrived. A step answered by a body that decodes to nothing would leave
    // the chain waiting without end: it is logged and the connection closed, so the reconnect path takes over.
    void Authentication(bool sendAuthenticateNotReconnect, const common::duneforge::ReconnectArgs& reconnectArgs,
                        Succeeded<common::duneforge::ReconnectRes> OnReconnectResult,
                        const common::duneforge::AuthenticationArgs& Args,
                        Succeeded<common::duneforge::AuthenticationRes> OnResult);
    void Register(const std::string& version, std::function<void(std::int64_t userId, std::optional<std::string> authKey)> onSucceeded);
    void Login(std::int64_t userId, const std::optional<std::string>& authKey, const std::string& version,
               Succeeded<Pelto::Common::LoginRes> onSucceeded);

    // The failure callback of every request: one console line.
    static void OnFailed(const Pelto::Common::BaseErrorMessage& Error);

#define DUNEFORGE_DECLARE_EVENT(Type, serviceEvent, relayName)                                                     \
    EventList<const common::duneforge::Type&> On##Type;                                                           \
    void Server_On##Type(const common::duneforge::Type& args);
    DUNEFORGE_SERVER_EVENTS(DUNEFORGE_DECLARE_EVENT)
#undef DUNEFORGE_DECLARE_EVENT

    static constexpr const char* ChainVersion = "1.0.0";

private:
    // A chain step's request: a reply that decodes to nothing closes the connection.
    template <MessagePack::MessageUnionMember TArgs, class TRes>
    void chainStep(const TArgs& args, const char* step, Succeeded<TRes> onSucceeded);
};

} // namespace Holmgate::ClientSDK
