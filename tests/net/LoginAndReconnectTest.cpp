// The login chain on every connection, the connection-state events and a reconnect that keeps the screens'
// subscriptions.
#include "ServiceFixture.h"

#include "protocol/framework/SessionMessages.h"

#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

// Plays the server's side of the login chain and checks what survives when one connection is
// replaced by another. Once authenticate is called, the client sends a register request, a login
// request and a last one, each only after the reply to the one before. Replies carry the negated
// id of their request. The handlers belong to the service and not to a connection, so they keep
// working after initializeServerConnection, while callbacks still queued on the old connection are
// dropped.
class LoginAndReconnectTest : public ServiceFixture {
protected:
    // The flag picks the last step of the chain: true ends in AuthenticationArgs, false in
    // ReconnectArgs, which carries the 55 as its PlayerID.
    void authenticate(bool notReconnect) {
        service->Authenticate("user", "secret", "ad", "device", "model", "name", 3, "os", 120, 2400, notReconnect, 55,
                              "stored");
    }

    // Answers the register and login steps as the framework does; returns the last step's frame.
    std::optional<LoopbackServer::Frame> answerRegisterAndLogin() {
        auto reg = nextFrame();
        // ASSERT macros need a function that returns void, so this only records the failure and
        // the next line leaves when there is no frame.
        EXPECT_TRUE(reg && reg->as<Pelto::Common::RegisterArgs>());
        if (!reg) return std::nullopt;
        Pelto::Common::RegisterRes registered;
        registered.UserId = 9001;
        registered.AuthKey = "key";
        server.sendMessage(-reg->id, registered);
        auto login = nextFrame();
        EXPECT_TRUE(login && login->as<Pelto::Common::LoginArgs>());
        if (!login) return std::nullopt;
        server.sendMessage(-login->id, Pelto::Common::LoginRes{});
        // The last request is sent only after the login reply, so it can be read only now.
        return nextFrame();
    }
};

TEST_F(LoginAndReconnectTest, ChainRegistersLogsInThenAuthenticates) {
    connect();
    std::vector<std::string> seen;
    service->OnAuthenticationReady.subscribe(this, [&](const AuthenticationRes& r) {
        // Records the connection state at the moment of the call. The expected text shows that the
        // handlers run before the service counts as connected.
        seen.push_back(*r.Username + (service->IsConnected() ? " connected" : " not yet connected"));
    });
    authenticate(true);

    auto reg = nextFrame();
    ASSERT_TRUE(reg && reg->as<Pelto::Common::RegisterArgs>());
    const auto& r = *reg->as<Pelto::Common::RegisterArgs>();
    EXPECT_EQ(r.Version, "1.0.0");
    EXPECT_EQ(r.Platform, Pelto::Common::Platform::Bazaar);
    // The register step leaves out the extra info and sends no language choice, whereas the login
    // step below carries both.
    EXPECT_FALSE(r.ExtraInfo);
    EXPECT_FALSE(r.Key);
    EXPECT_EQ(r.Language, Pelto::Common::Languages::NAN_);
    Pelto::Common::RegisterRes registered;
    registered.UserId = 9001;
    registered.AuthKey = "key";
    server.sendMessage(-reg->id, registered);

    auto login = nextFrame();
    ASSERT_TRUE(login && login->as<Pelto::Common::LoginArgs>());
    const auto& l = *login->as<Pelto::Common::LoginArgs>();
    // The user id and key come from the register reply just sent, so the login cannot be built
    // before that reply arrives.
    EXPECT_EQ(l.UserId, 9001);
    EXPECT_EQ(l.AuthKey, "key");
    EXPECT_EQ(l.Version, "1.0.0");
    EXPECT_EQ(l.Platform, Pelto::Common::Platform::Bazaar);
    EXPECT_EQ(l.Language, Pelto::Common::Languages::FA);
    ASSERT_TRUE(l.ExtraInfo);
    EXPECT_EQ(*l.ExtraInfo, ExtraInfo{});
    EXPECT_FALSE(service->IsConnected());
    server.sendMessage(-login->id, Pelto::Common::LoginRes{});

    auto auth = nextFrame();
    ASSERT_TRUE(auth && auth->as<AuthenticationArgs>());
    const auto& a = *auth->as<AuthenticationArgs>();
    EXPECT_EQ(a.Username, "user");
    EXPECT_EQ(a.Password, "secret");
    EXPECT_EQ(a.StoredData, "stored");
    EXPECT_EQ(a.Diameter, 2400);
    // The guest reply derives from the expected type and is accepted as it.
    AuthenticationAsGuestRes reply;
    // A refused result is chosen on purpose: the chain still completes and the service still
    // becomes connected.
    reply.Result = false;
    reply.Username = "guest";
    server.sendMessage(-auth->id, reply);

    ASSERT_TRUE(pump([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, std::vector<std::string>{"guest not yet connected"});
    EXPECT_TRUE(service->IsConnected()); // whatever the result says
    EXPECT_TRUE(log.contains("[Authentication]"));
}

TEST_F(LoginAndReconnectTest, ChainStepAnsweredWithNothingClosesTheConnection) {
    connect();
    authenticate(true);
    auto reg = nextFrame();
    ASSERT_TRUE(reg);
    // The later steps depend on this reply, so an empty answer ends the connection here, while an
    // ordinary request would just raise nothing.
    server.sendNothing(-reg->id);
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_TRUE(log.contains("[Authentication] RegisterArgs was answered with no message; closing the connection"));
    EXPECT_FALSE(service->IsConnected());
}

TEST_F(LoginAndReconnectTest, ReconnectKeepsSubscriptionsAndDropsTheOldConnection) {
    connect();
    std::vector<int> turns;
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged& m) { turns.push_back(m.TurnNumber); });
    int oldResults = 0;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes&) { ++oldResults; });

    service->SendVersionCheck(1, 0); // waits on the connection about to be lost
    ASSERT_TRUE(nextFrame());
    TurnChanged stale;
    stale.TurnNumber = 1;
    // Sent ahead of the close on the same socket, so it must be delivered before the loss is
    // reported.
    server.sendMessage(0, stale);
    server.closeClient();
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_EQ(turns, std::vector<int>{1});

    // A second connection: its own peer (ids from 1), the same service events.
    service->initializeServerConnection("127.0.0.1", server.port());
    connect();
    // The second connection after a loss raises the resumed event. The connected count stays at 1
    // from the first connection.
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(connected, 1);
    EXPECT_FALSE(service->isInReconnection);

    bool reconnected = false;
    service->OnReconnectDataReady.subscribe(this, [&](const ReconnectRes&) { reconnected = true; });
    authenticate(false);
    auto last = answerRegisterAndLogin();
    ASSERT_TRUE(last && last->as<ReconnectArgs>());
    EXPECT_EQ(last->as<ReconnectArgs>()->PlayerID, 55);
    EXPECT_EQ(last->id, 3); // register 1, login 2, reconnect 3 on the new peer
    server.sendMessage(-last->id, ReconnectRes{});
    ASSERT_TRUE(pump([&] { return reconnected; }));
    EXPECT_TRUE(service->IsConnected());

    TurnChanged fresh;
    fresh.TurnNumber = 2;
    server.sendMessage(0, fresh);
    sync();
    // Turn 2 reaches the handler that was subscribed before the loss, with no new subscription.
    EXPECT_EQ(turns, (std::vector<int>{1, 2}));
    // The version check died with the old connection, so its handler was never called.
    EXPECT_EQ(oldResults, 0);
}

TEST_F(LoginAndReconnectTest, CallbacksOfAReplacedConnectionAreDropped) {
    connect();
    int turns = 0;
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged&) { ++turns; });
    // Kept so that the old connection can still be pumped once the service holds another one.
    auto old = service->connection;
    server.sendMessage(0, TurnChanged{});
    // The empty step in the wait below runs no callbacks, so the event and the loss both stay in
    // the queue.
    server.closeClient();
    // Both the event and the loss are queued on the old connection, which is replaced before they run.
    ASSERT_TRUE(pumpUntil([] {}, [&] { return old->pendingCallbacks() == 2; }));
    service->initializeServerConnection("127.0.0.1", server.port());
    // Pumping the old connection directly must reach nobody, and its loss must not put the service
    // into reconnection.
    old->Update();
    service->Service();
    EXPECT_EQ(turns, 0);
    EXPECT_EQ(disconnected, 0);
    EXPECT_FALSE(service->isInReconnection);
}

TEST_F(LoginAndReconnectTest, FailedAttemptsAfterALossStillEndInResumed) {
    connect();
    server.closeClient();
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));

    // The server's destructor closes its listener, so leaving the block yields a port that was
    // just valid and now refuses connections.
    std::uint16_t deadPort = 0;
    {
        LoopbackServer gone;
        deadPort = gone.port();
    }
    service->initializeServerConnection("127.0.0.1", deadPort);
    service->Connect();
    ASSERT_TRUE(pump([&] { return failed == 1; }));
    // A failed attempt does not clear the reconnection state, and for that reason the later
    // success is raised as resumed and not as connected.
    EXPECT_TRUE(service->isInReconnection);

    service->initializeServerConnection("127.0.0.1", server.port());
    connect();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(connected, 1);
}

} // namespace
