#pragma once

#include "tools/testserver/ReceivedRequest.h"
#include "tools/testserver/StateAnswer.h"
#include "tools/testserver/TestServerOptions.h"

#include "protocol/MessageSerializer.h"
#include "protocol/game/PlayerData.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

// A scripted game server on 127.0.0.1 with its server state endpoint, run on a thread of its own.
// Every operation below is safe from any thread other than the server's; those that act wait until the
// server thread has done it.
class TestServer {
public:
    explicit TestServer(TestServerOptions options = {});
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Binds both ports (throws when it cannot) and starts the server thread.
    void start();
    // Closes every connection and both ports, and joins the server thread. Also done on destruction.
    void stop();

    std::uint16_t gamePort() const { return gamePort_; }
    std::uint16_t httpPort() const { return httpPort_; }
    std::string stateUrl() const;

    // --- the state endpoint ---
    void setStateAnswer(StateAnswer answer);
    void setMaintenance(bool underMaintenance, std::string message);
    // Holds state requests unanswered until released (a late answer).
    void holdStateAnswers(bool hold);

    // --- the game server ---
    void setVersionStatus(common::duneforge::VersionStatus status, std::string message = {});
    void addAccount(const std::string& username, const std::string& password);
    // From now on every request of type Args is answered with fn(request), a member of the union, in
    // place of the server's own answer. `fn` runs on the server thread, once per request.
    template <MessagePack::MessageUnionMember Args, class Fn>
        requires MessagePack::MessageUnionMember<std::invoke_result_t<Fn&, const Args&>>
    void setReply(Fn fn) {
        setScriptedReply(typeid(Args), [fn = std::move(fn)](const Pelto::Common::Message& request) mutable {
            return MessagePack::MessageSerializer::serialize(fn(static_cast<const Args&>(request)));
        });
    }
    // An event (request id 0) to every connection with a logged-in account.
    template <MessagePack::MessageUnionMember T>
    void sendEvent(const T& event) {
        broadcast(MessagePack::MessageSerializer::serialize(event));
    }
    // The forced logout event to every logged-in connection.
    void forceLogout(const std::string& message = "");
    // Closes every game connection from the server's side.
    void dropConnections();
    // While not listening, connection attempts are refused.
    void setListening(bool listening);

    // What the clients sent, in arrival order.
    std::vector<ReceivedRequest> received() const;
    void clearReceived();
    // The player id of a logged-in account, by user name; 0 when none.
    std::int32_t playerIdOf(const std::string& username) const;
    int openConnections() const;

    // --- battles ---
    // Steps the manual clock (TestServerOptions::manualClock): runs the delays that fall due.
    void advanceClock(double seconds);
    // The account's record as the server keeps it (coins and XP after its battles); none for an unknown id.
    std::optional<common::duneforge::FullPlayerData> accountOf(std::int32_t playerId) const;

private:
    struct Impl;
    void broadcast(std::vector<std::uint8_t> body);
    void setScriptedReply(std::type_index request, std::function<std::vector<std::uint8_t>(const Pelto::Common::Message&)> reply);
    void onServerThread(std::function<void()> action) const;

    std::unique_ptr<Impl> impl_;
    std::uint16_t gamePort_ = 0;
    std::uint16_t httpPort_ = 0;
};
