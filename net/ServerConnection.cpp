/*
 * Turns typed game calls into requests on one connection, runs the login sequence and passes
 * server pushes on as events. Ordinary requests go through Request, while login steps go through
 * chainStep, which also reacts to a reply without a message. The sequence keeps no state member:
 * its position lives in nested callbacks, each sending the next request when the previous reply
 * arrives. Pushes go from the subscriptions made in the constructor through the Server_On methods
 * to the On events.
 */
#include "net/ServerConnection.h"

#include "platform/core/Log.h"

#include <type_traits>

namespace Holmgate::ClientSDK {

using platform::Log;

namespace {

// The shared completion of every one-way request.
const std::function<void()>& noOp() {
    // Static, because the function returns a reference that must stay valid after the call; all
    // one-way requests share this one object.
    static const std::function<void()> done = [] {};
    return done;
}

// The requests of the login road around the chain: answered with nothing, they would leave the road
// waiting without end as a chain step would, so they are chain steps too.
template <class TArgs>
constexpr bool isLoginRoadStep = std::is_same_v<TArgs, common::duneforge::VersionCheckArgs> ||
                                 std::is_same_v<TArgs, common::duneforge::GetInitialDataArgs>;

std::string errorCodeName(Pelto::Common::ErrorCodes code) {
    // There is no default case, so a compiler that checks enum switches can point out a new
    // enumerator that has no name here.
    switch (code) {
    case Pelto::Common::ErrorCodes::UnSet: return "UnSet";
    case Pelto::Common::ErrorCodes::InvalidPurchase: return "InvalidPurchase";
    case Pelto::Common::ErrorCodes::CantConnectStore: return "CantConnectStore";
    }
    // Reached when the value matches none of the cases, which can happen with a number read from
    // the wire; the log then shows the plain number.
    return std::to_string(static_cast<std::int32_t>(code));
}

} // namespace

// Subscribing during construction puts the handlers in place before anyone can call Connect() on
// this object, so no early push finds them absent.
ServerConnection::ServerConnection(std::string Host, std::uint16_t Port) : ServerProxy(std::move(Host), Port) {
#define DUNEFORGE_SUBSCRIBE_EVENT(Type, serviceEvent, relayName)                                                   \
    Subscribe<common::duneforge::Type>([this](const common::duneforge::Type& m) { Server_On##Type(m); });
    DUNEFORGE_SERVER_EVENTS(DUNEFORGE_SUBSCRIBE_EVENT)
#undef DUNEFORGE_SUBSCRIBE_EVENT
}

// The branch is chosen at compile time from the message type. VersionCheckArgs goes to chainStep
// with the step name "VersionCheckArgs", made by #Args, while a type outside isLoginRoadStep goes
// to Request. The parameter has the same name as its type, so the type must be written with its
// namespace inside the body.
#define DUNEFORGE_DEFINE_REPLY_METHOD(method, Args, Res)                                                          \
    void ServerConnection::method(const common::duneforge::Args& Args, Succeeded<common::duneforge::Res> OnResult) { \
        if constexpr (isLoginRoadStep<common::duneforge::Args>)                                                   \
            chainStep<common::duneforge::Args, common::duneforge::Res>(Args, #Args, std::move(OnResult));        \
        else                                                                                                      \
            Request<common::duneforge::Args, common::duneforge::Res>(Args, std::move(OnResult), &OnFailed);      \
    }
// Adapts a full row to the three values the connection needs; the sender name, event, parameters
// and filling statements matter to the service alone.
#define DUNEFORGE_DEFINE_REPLY(sender, method, Args, Res, event, params, ...) DUNEFORGE_DEFINE_REPLY_METHOD(method, Args, Res)
DUNEFORGE_REPLY_REQUESTS(DUNEFORGE_DEFINE_REPLY)
#undef DUNEFORGE_DEFINE_REPLY

#define DUNEFORGE_DEFINE_CALLER_REPLY(sender, method, Args, Res, params, callback, ...)                              \
    DUNEFORGE_DEFINE_REPLY_METHOD(method, Args, Res)
DUNEFORGE_CALLER_REPLY_REQUESTS(DUNEFORGE_DEFINE_CALLER_REPLY)
#undef DUNEFORGE_DEFINE_CALLER_REPLY
#undef DUNEFORGE_DEFINE_REPLY_METHOD

void ServerConnection::SendGetPlayerResources(Succeeded<common::duneforge::GetPlayerResourcesRes> onSucceeded) {
    Request<common::duneforge::GetPlayerResourcesArgs, common::duneforge::GetPlayerResourcesRes>(
        common::duneforge::GetPlayerResourcesArgs{}, std::move(onSucceeded), &OnFailed);
}

// The acknowledgement lands in noOp() and is dropped, but an error reply is still logged through
// OnFailed.
#define DUNEFORGE_DEFINE_ONE_WAY(sender, method, Args, params, ...)                                                \
    void ServerConnection::method(const common::duneforge::Args& Args) {                                          \
        Request<common::duneforge::Args>(Args, noOp(), &OnFailed);                                                \
    }
DUNEFORGE_ONE_WAY_REQUESTS(DUNEFORGE_DEFINE_ONE_WAY)
#undef DUNEFORGE_DEFINE_ONE_WAY

#define DUNEFORGE_DEFINE_RELAY(Type, serviceEvent, relayName)                                                      \
    void ServerConnection::Server_On##Type(const common::duneforge::Type& args) {                                 \
        Log::info("[ServerConnection] " relayName);                                                               \
        On##Type.raise(args);                                                                                     \
    }
DUNEFORGE_SERVER_EVENTS(DUNEFORGE_DEFINE_RELAY)
#undef DUNEFORGE_DEFINE_RELAY

void ServerConnection::OnFailed(const Pelto::Common::BaseErrorMessage& Error) {
    // Message is optional and an absent one prints as empty text. UnSet with the message "busy"
    // gives "Failed: Error code : UnSet| Error message : busy".
    Log::error("Failed: Error code : " + errorCodeName(Error.Code) + "| Error message : " + Error.Message.value_or(""));
}

// Differs from Request by the fourth argument, a callback for a reply that decodes to nothing.
// That callback keeps step as a bare pointer until the reply comes, so pass a string literal or
// other text that lives as long; the callers here pass literals.
template <MessagePack::MessageUnionMember TArgs, class TRes>
void ServerConnection::chainStep(const TArgs& args, const char* step, Succeeded<TRes> onSucceeded) {
    request<TArgs, TRes>(args, std::move(onSucceeded), &OnFailed, [this, step] {
        Log::error(std::string("[Authentication] ") + step + " was answered with no message; closing the connection");
        // The close reaches the service as a disconnect, which marks the next successful open as a
        // resumed one.
        Disconnect();
    });
}

void ServerConnection::Register(const std::string& version,
                                std::function<void(std::int64_t userId, std::optional<std::string> authKey)> onSucceeded) {
    Pelto::Common::RegisterArgs args;
    args.Version = version;
    args.Platform = Pelto::Common::Platform::Bazaar;
    chainStep<Pelto::Common::RegisterArgs, Pelto::Common::RegisterRes>(
        args, "RegisterArgs", [onSucceeded = std::move(onSucceeded)](const Pelto::Common::RegisterRes& r) {
            // Narrows the reply to the two values that Login needs, and tolerates an empty
            // callback.
            if (onSucceeded) onSucceeded(r.UserId, r.AuthKey);
        });
}

void ServerConnection::Login(std::int64_t userId, const std::optional<std::string>& authKey, const std::string& version,
                             Succeeded<Pelto::Common::LoginRes> onSucceeded) {
    Pelto::Common::LoginArgs args;
    args.UserId = userId;
    // Passed on just as Register delivered it; an absent key stays absent and is not turned into
    // an empty string.
    args.AuthKey = authKey;
    args.Version = version;
    args.Platform = Pelto::Common::Platform::Bazaar;
    args.Language = Pelto::Common::Languages::FA;
    args.ExtraInfo = ::ExtraInfo{};
    chainStep<Pelto::Common::LoginArgs, Pelto::Common::LoginRes>(args, "LoginArgs", std::move(onSucceeded));
}

void ServerConnection::Authentication(bool sendAuthenticateNotReconnect,
                                      const common::duneforge::ReconnectArgs& reconnectArgs,
                                      Succeeded<common::duneforge::ReconnectRes> OnReconnectResult,
                                      const common::duneforge::AuthenticationArgs& Args,
                                      Succeeded<common::duneforge::AuthenticationRes> OnResult) {
    Log::info("[Authentication]");
    // Captures by copy on purpose. Both messages are references, and
    // NewNetworkServiceBase::Authenticate passes its own locals, which are gone by the time a
    // reply arrives; capturing by reference would leave them dangling.
    Register(ChainVersion, [=, this](std::int64_t userId, const std::optional<std::string>& authKey) {
        // The inner callback takes its own copies again, so it does not depend on the outer one
        // still existing when the login reply comes.
        Login(userId, authKey, ChainVersion, [=, this](const Pelto::Common::LoginRes&) {
            // One of the two requests is sent, so at most one of the two result callbacks runs.
            // With the flag true the order is RegisterArgs, LoginArgs, AuthenticationArgs; with
            // false the last is ReconnectArgs.
            if (sendAuthenticateNotReconnect)
                chainStep<common::duneforge::AuthenticationArgs, common::duneforge::AuthenticationRes>(Args, "AuthenticationArgs",
                                                                                                OnResult);
            else
                chainStep<common::duneforge::ReconnectArgs, common::duneforge::ReconnectRes>(reconnectArgs, "ReconnectArgs",
                                                                                             OnReconnectResult);
        });
    });
}

} // namespace Holmgate::ClientSDK
