// The network service over real sockets against an in-test server: requests and replies, one-way requests,
// events, losses and the reply rule.
#include "ServiceFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace common::duneforge;

namespace {

// Exercises the service end to end: a test calls a sender, reads the decoded frame on the server,
// answers it and pumps until the handlers have run. Request ids count up from 1 and a reply
// carries the negated id, while ids of zero and above are events. Handlers run only when the
// service is pumped, so results are compared after sync or a pump and not straight after a send.
// The fixture's counters of connects, failures and disconnects show how a connection began or
// ended.
class NetworkServiceTest : public ServiceFixture {};

TEST_F(NetworkServiceTest, RequestAndReplyRoundTrip) {
    connect();
    std::vector<VersionStatus> replies;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes& r) { replies.push_back(r.Status); });

    service->SendVersionCheck(42, 3);
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->id, 1); // the first request of a connection
    ASSERT_NE(frame->as<VersionCheckArgs>(), nullptr);
    EXPECT_EQ(frame->as<VersionCheckArgs>()->Version, 42);
    EXPECT_EQ(frame->as<VersionCheckArgs>()->Market, 3);

    VersionCheckRes reply;
    reply.Status = VersionStatus::RECOMMENDED;
    // The id -1 answers request 1. Three replies are sent in all, and only this first one may
    // reach the handler.
    server.sendMessage(-1, reply);
    server.sendMessage(-1, reply); // a second answer to the same request is ignored
    server.sendMessage(-99, reply); // so is an answer to a request never made
    sync();
    EXPECT_EQ(replies, std::vector<VersionStatus>{VersionStatus::RECOMMENDED});
    EXPECT_EQ(disconnected, 0);
}

TEST_F(NetworkServiceTest, RapidRequestsAreAnsweredInOrder) {
    connect();
    std::vector<int> seen;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes& r) { seen.push_back(std::stoi(*r.Message)); });

    constexpr int Count = 200;
    // All requests go out before the server reads any, so they pile up and must keep their order.
    // Request i has id i + 1, because ids start at 1.
    for (int i = 0; i < Count; ++i) service->SendVersionCheck(i, 0);
    for (int i = 0; i < Count; ++i) {
        auto frame = server.readFrame();
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->id, i + 1);
        VersionCheckRes reply;
        // Returns the version as text, so the handler can tell which request each reply belongs
        // to.
        reply.Message = std::to_string(frame->as<VersionCheckArgs>()->Version);
        server.sendMessage(-frame->id, reply);
    }
    ASSERT_TRUE(pump([&] { return seen.size() == Count; }));
    for (int i = 0; i < Count; ++i) EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
}

TEST_F(NetworkServiceTest, OneWayRequestIsAcknowledgedByNothing) {
    connect();
    service->SendChat(7);
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    ASSERT_NE(frame->as<ChatArgs>(), nullptr);
    EXPECT_EQ(frame->as<ChatArgs>()->MessageCode, 7);
    // The body decodes to no message, which is the valid answer to a one-way request and keeps the
    // connection open.
    server.sendNothing(-frame->id);
    sync();
    EXPECT_EQ(disconnected, 0);
}

TEST_F(NetworkServiceTest, ReplyOfAnotherTypeClosesTheConnection) {
    connect();
    int results = 0;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes&) { ++results; });
    service->SendVersionCheck(1, 0);
    ASSERT_TRUE(server.readFrame());
    // The message itself decodes well. It is refused because request 1 waits for a
    // VersionCheckRes, and the result handler must not see it.
    server.sendMessage(-1, MoveTankRes{});
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_EQ(results, 0);
    EXPECT_TRUE(log.contains("Exception on read. -> Disconnected. EX: ProtocolViolation: Reply "
                             "common.duneforge.MoveTankRes to request 1 is not a common::duneforge::VersionCheckRes"));
}

TEST_F(NetworkServiceTest, OneWayRequestAnsweredWithAMessageClosesTheConnection) {
    connect();
    service->SendTankMoved(MoveTankArgs{});
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    // The type looks like the natural partner of the request, but a one-way request accepts no
    // message at all.
    server.sendMessage(-frame->id, MoveTankRes{});
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
}

TEST_F(NetworkServiceTest, RequestWithAReplyAnsweredWithNothingRaisesNothing) {
    connect();
    // (The login road's own requests close the connection on such an answer instead.)
    int results = 0;
    service->OnGetNewsDataReady.subscribe(this, [&](const GetNewsRes&) { ++results; });
    service->SendGetNews(1);
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    ASSERT_NE(frame->as<GetNewsArgs>(), nullptr);
    // The request is finished without a result: no handler is called and the connection stays
    // open.
    server.sendNothing(-frame->id);
    sync();
    EXPECT_EQ(results, 0);
    EXPECT_EQ(disconnected, 0);
}

TEST_F(NetworkServiceTest, EventsReachOnlyTheSubscribersOfTheirType) {
    connect();
    std::vector<std::string> seen;
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged& m) { seen.push_back("turn " + std::to_string(m.TurnNumber)); });
    service->OnShot.subscribe(this, [&](const Shot&) { seen.push_back("shot"); });

    TurnChanged turn;
    turn.TurnNumber = 9;
    server.sendMessage(0, turn);  // an event with id 0
    server.sendMessage(17, Shot{}); // and one with a positive id
    server.sendMessage(0, Resigned{}); // nobody listens: dropped
    sync();
    // Both events arrive in the order they were sent, and the third adds nothing because it has no
    // subscriber.
    EXPECT_EQ(seen, (std::vector<std::string>{"turn 9", "shot"}));
    EXPECT_TRUE(log.contains("[ServerConnection] Server_OnTurnChanged"));
    EXPECT_TRUE(log.contains("[ServerConnection] Server_OnResigned")); // logged even without a subscriber
}

TEST_F(NetworkServiceTest, MoveBotRelayWritesItsOwnLine) {
    connect();
    int moves = 0;
    service->OnMoveBot.subscribe(this, [&](const MoveBot&) { ++moves; });
    server.sendMessage(0, MoveBot{});
    sync();
    EXPECT_EQ(moves, 1);
    // The logged name differs in word order from the event's own name, OnMoveBot, so a search of
    // the log must use this form.
    EXPECT_TRUE(log.contains("[ServerConnection] Server_OnBotMoved"));
}

TEST_F(NetworkServiceTest, ServerDropRaisesExactlyOneDisconnect) {
    connect();
    int results = 0;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes&) { ++results; });
    service->SendVersionCheck(1, 0); // waiting when the connection closes: never answered
    ASSERT_TRUE(server.readFrame());
    TurnChanged last; // sent just before the close, still delivered
    int turns = 0;
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged&) { ++turns; });
    // Written before the close, so the client finds the event first and the end of the stream
    // after it. Its handler therefore runs before the disconnect is raised.
    server.sendMessage(0, last);
    server.closeClient();
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_EQ(turns, 1);
    EXPECT_TRUE(log.contains("No data to read. -> Disconnected"));
    EXPECT_FALSE(service->IsConnected());
    EXPECT_TRUE(service->isInReconnection);

    service->Disconnect(); // already closed: nothing more
    service->SendVersionCheck(2, 0); // after the close: dropped
    // Several more pumps give a second disconnect or a late reply the chance to show itself before
    // the counts are checked.
    for (int i = 0; i < 5; ++i) service->Service();
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(results, 0);
}

TEST_F(NetworkServiceTest, RequestBeforeConnectingGetsNoCallbackAndKeepsItsId) {
    int results = 0;
    service->OnVersionCheckDataReady.subscribe(this, [&](const VersionCheckRes&) { ++results; });
    // An id is used up even though nothing is sent, so the first request that really goes out has
    // id 2.
    service->SendVersionCheck(1, 0); // id 1, dropped
    connect();
    service->SendVersionCheck(2, 0);
    auto frame = server.readFrame();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->id, 2);
    // Nothing waits under id 1, so this reply is ignored and the final count of 1 comes from the
    // reply to request 2.
    server.sendMessage(-1, VersionCheckRes{}); // the dropped request is not waiting
    server.sendMessage(-2, VersionCheckRes{});
    sync();
    EXPECT_EQ(results, 1);
}

TEST_F(NetworkServiceTest, ClientDisconnectIsRaisedFromTheQueue) {
    connect();
    service->OnConnected.subscribe(this, [&] {});
    service->Disconnect();
    // The state changes inside the call, but the event waits in the queue. A screen that calls
    // Disconnect is therefore not re-entered by its own disconnect handler.
    EXPECT_FALSE(service->IsConnected());
    EXPECT_EQ(disconnected, 0); // not inside the call
    ASSERT_TRUE(pump([&] { return disconnected == 1; }));
    EXPECT_TRUE(service->isInReconnection);
    EXPECT_TRUE(server.waitClosedByClient());
    EXPECT_TRUE(log.contains("Disconnecting..."));
}

TEST_F(NetworkServiceTest, RefusedConnectionRaisesConnectionFailed) {
    std::uint16_t port = 0;
    {
        // The block must end before Connect, since the destructor closes the listener and frees
        // the port for the refusal.
        LoopbackServer gone; // nothing listens there once it is gone
        port = gone.port();
    }
    service->initializeServerConnection("127.0.0.1", port);
    service->Connect();
    ASSERT_TRUE(pump([&] { return failed == 1; }));
    EXPECT_EQ(connected, 0);
    EXPECT_TRUE(log.contains("Connection failed : "));
}

TEST_F(NetworkServiceTest, UnusableHostCannotBeReached) {
    // Names under .invalid are reserved and never resolve, so the attempt fails before there is an
    // address to connect to. It raises the same failed event as a refusal but logs a different
    // line.
    service->initializeServerConnection("no such host.invalid", 1);
    service->Connect();
    ASSERT_TRUE(pump([&] { return failed == 1; }));
    EXPECT_TRUE(log.contains("Cannot reach destination: "));
}

TEST_F(NetworkServiceTest, SendersFillTheirRecords) {
    connect();
    // Four senders run before the server reads anything. The frames are then taken in the same
    // order, so a new sender added here needs its read at the matching place.
    service->SendAuthenticationAsGuest("ad", "device", "model", "name", 3, "os", 120, 2400);
    service->SendAuthenticationAsOldUser("user", "secret", "ad", "device", "model", "name", 3, "os", 120, 2400);
    service->SendInGameLootboxTaken(5, 77);
    ShootArgs shot;
    shot.Angle = 45;
    service->SendShoot(shot);

    auto guest = server.readFrame();
    ASSERT_TRUE(guest && guest->as<AuthenticationAsGuestArgs>());
    const auto& g = *guest->as<AuthenticationAsGuestArgs>();
    // A guest has no credentials, so these fields must be absent and not empty strings. The
    // old-user request below fills the name and password but still leaves out the stored data.
    EXPECT_FALSE(g.Username);
    EXPECT_FALSE(g.Password);
    EXPECT_FALSE(g.StoredData);
    EXPECT_EQ(g.DeviceID, "device");
    EXPECT_EQ(g.Diameter, 2400);

    auto old = server.readFrame();
    ASSERT_TRUE(old && old->as<AuthenticationAsOldUserArgs>());
    EXPECT_EQ(old->as<AuthenticationAsOldUserArgs>()->Username, "user");
    EXPECT_EQ(old->as<AuthenticationAsOldUserArgs>()->Password, "secret");
    EXPECT_FALSE(old->as<AuthenticationAsOldUserArgs>()->StoredData);

    auto lootbox = server.readFrame();
    ASSERT_TRUE(lootbox && lootbox->as<TakeInGameLootboxArgs>());
    // The two numbers differ, so swapped arguments in the sender would show up here.
    EXPECT_EQ(lootbox->as<TakeInGameLootboxArgs>()->Turn, 5);
    EXPECT_EQ(lootbox->as<TakeInGameLootboxArgs>()->PlayerID, 77);

    auto shoot = server.readFrame();
    ASSERT_TRUE(shoot && shoot->as<ShootArgs>());
    EXPECT_EQ(shoot->as<ShootArgs>()->Angle, 45);
}

TEST_F(NetworkServiceTest, QueuedCallbacksRunOnceInOrderAndAFailureStopsOnlyItself) {
    connect();
    std::vector<int> turns;
    // Each turn number tries a different path: 1 throws, 2 disconnects from inside a callback, and
    // 3 shows that the queue goes on after both.
    service->OnTurnChanged.subscribe(this, [&](const TurnChanged& m) {
        turns.push_back(m.TurnNumber);
        if (m.TurnNumber == 1) throw std::runtime_error("screen failed");
        if (m.TurnNumber == 2) service->Disconnect(); // its loss is raised by the next pump, not this one
    });
    for (int turn : {1, 2, 3}) {
        TurnChanged m;
        m.TurnNumber = turn;
        server.sendMessage(0, m);
    }
    // All three wait in the queue, then one pump runs them.
    ASSERT_TRUE(pumpUntil([] {}, [&] { return service->connection->pendingCallbacks() == 3; }));
    // One pump runs the three callbacks that were already queued. The exception from turn 1 is
    // logged and ends only its own callback, and turn 3 still runs although turn 2 has closed the
    // connection.
    service->Service();
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(disconnected, 0);
    EXPECT_TRUE(log.contains("Error in a network callback: screen failed"));
    // The loss was queued while the previous pump was running, so it takes this second pump to
    // raise it.
    service->Service();
    EXPECT_EQ(disconnected, 1);
    EXPECT_EQ(turns.size(), 3u); // nothing ran twice
}

} // namespace
