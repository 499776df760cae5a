/*
 * Runs a real TestServer inside the test process and talks to it over loopback, through WireClient
 * for the game protocol and httpGet for the HTTP side. The fixture starts a fresh server for each
 * test, and a test that needs other options replaces it with start. Most game tests climb the same
 * ladder: framework register and login, then authentication, then initial data, since the server
 * closes a connection that skips a step. Other tests change the running server directly and check
 * what its clients see.
 */
#include "tools/testserver/TestServer.h"

#include "HttpGet.h"
#include "WireClient.h"

#include "platform/core/Log.h"
#include "protocol/framework/SessionMessages.h"
#include "protocol/game/AuthenticationMessages.h"
#include "protocol/game/InitialDataMessages.h"
#include "protocol/game/TurnMessages.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <future>

using namespace common::duneforge;
using Pelto::Common::LoginArgs;
using Pelto::Common::LoginRes;
using Pelto::Common::RegisterArgs;
using Pelto::Common::RegisterRes;

namespace {

class TestServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The console switch is global to the process, so TearDown turns it back on for the tests
        // that follow.
        platform::Log::setConsole(false);
        start({});
    }
    void TearDown() override {
        server.reset();
        platform::Log::setConsole(true);
    }
    void start(TestServerOptions options) {
        // The old server is destroyed before the new one is built, so the two never exist side by
        // side. Clients of the old server lose their connection, and the ports must be asked for
        // again.
        server.reset();
        server = std::make_unique<TestServer>(std::move(options));
        server->start();
    }

    // Registers and logs in the framework user of a new connection.
    std::unique_ptr<WireClient> loggedInClient() {
        // This covers the framework level only. The game account is still missing, so a test that
        // needs one must send an authentication request next.
        auto c = std::make_unique<WireClient>(server->gamePort());
        auto reg = c->call<RegisterRes>(RegisterArgs{});
        EXPECT_TRUE(reg);
        LoginArgs login;
        login.UserId = reg->UserId;
        login.AuthKey = reg->AuthKey;
        EXPECT_TRUE(c->call<LoginRes>(login));
        return c;
    }

    // A missing user name makes the server go by the device alone. With a user name, the password
    // decides, or the device when the account is a guest without a password.
    static AuthenticationArgs automatic(std::optional<std::string> user, std::optional<std::string> password,
                                        std::string device) {
        AuthenticationArgs a;
        a.Username = std::move(user);
        a.Password = std::move(password);
        a.DeviceID = std::move(device);
        return a;
    }

    std::unique_ptr<TestServer> server;
};

TEST_F(TestServerTest, FirstStartRunsTheWholeChainToTheInitialData) {
    server->stop();
    start({.gameDetails = R"({"turnTime":25})"});
    WireClient c(server->gamePort());
    VersionCheckArgs version;
    version.Version = 10040430;
    version.Market = 1;
    auto v = c.call<VersionCheckRes>(version);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Status, VersionStatus::OK);

    auto reg = c.call<RegisterRes>(RegisterArgs{});
    ASSERT_TRUE(reg);
    EXPECT_GT(reg->UserId, 0);
    ASSERT_TRUE(reg->AuthKey && !reg->AuthKey->empty());
    LoginArgs login;
    login.UserId = reg->UserId;
    login.AuthKey = reg->AuthKey;
    ASSERT_TRUE(c.call<LoginRes>(login));

    // A first start has no stored name or password. The device is new, so the server makes a guest
    // account and returns its name, which the checks below use to find the player.
    auto auth = c.call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "device-1"));
    ASSERT_TRUE(auth);
    EXPECT_TRUE(auth->Result);
    ASSERT_TRUE(auth->Username);

    auto data = c.call<GetInitialDataRes>(GetInitialDataArgs{});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GameDetails, R"({"turnTime":25})");
    ASSERT_TRUE(data->PlayerData);
    EXPECT_EQ(data->PlayerData->Username, auth->Username);
    EXPECT_EQ(data->PlayerData->PlayerID, server->playerIdOf(*auth->Username));
    EXPECT_TRUE(data->PlayerTanksData && !data->PlayerTanksData->empty());

    // The requests are kept, in order, with their keys.
    std::vector<int> keys;
    for (const auto& r : server->received()) keys.push_back(r.key);
    // The keys stand in the order of the five calls above: version check, register, login,
    // authentication and initial data. A request that was logged twice or out of order would
    // change this list.
    EXPECT_EQ(keys, (std::vector<int>{13, 1, 3, 5, 11}));
}

TEST_F(TestServerTest, VersionCheckAnswersTheConfiguredStatus) {
    for (auto status : {VersionStatus::OK, VersionStatus::RECOMMENDED, VersionStatus::FORCE_UPDATE,
                        VersionStatus::INVALID_VERSION, VersionStatus::UNDER_MAINTENANCE}) {
        // The status is changed while the server runs, and each round opens a new connection. The
        // Persian text also checks that UTF-8 passes through the message unchanged.
        server->setVersionStatus(status, "پیام");
        WireClient c(server->gamePort());
        auto v = c.call<VersionCheckRes>(VersionCheckArgs{});
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Status, status);
        EXPECT_EQ(v->Message, "پیام");
    }
}

TEST_F(TestServerTest, AutomaticLoginFindsTheAccountByNameOrDevice) {
    server->addAccount("sara", "secret");
    std::string guestName;
    {
        // The first login from "phone-a" creates the guest that the table below relies on. Its
        // generated name is kept, and the connection closes at the end of the block, so later
        // logins show that the account outlives it.
        auto c = loggedInClient();
        auto first = c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone-a"));
        ASSERT_TRUE(first && first->Result);
        guestName = *first->Username;
    }
    struct Case {
        std::optional<std::string> user, password;
        std::string device;
        bool result;
    };
    const Case cases[] = {
        {guestName, std::nullopt, "phone-a", true},   // the stored guest on its device
        {guestName, std::nullopt, "phone-b", false},  // a guest name from another device
        {std::nullopt, std::nullopt, "phone-a", true}, // the device's account again
        {"sara", "secret", "phone-c", true},
        {"sara", "wrong", "phone-c", false},
        {"sara", std::nullopt, "phone-c", false},
        {"nobody", "secret", "phone-c", false},
    };
    // Each case gets its own connection, so an earlier login cannot affect the result.
    for (const auto& k : cases) {
        auto c = loggedInClient();
        auto auth = c->call<AuthenticationRes>(automatic(k.user, k.password, k.device));
        ASSERT_TRUE(auth);
        EXPECT_EQ(auth->Result, k.result) << k.user.value_or("(none)") << " on " << k.device;
        // Without a user name the device must lead back to the guest made above. A second account
        // for "phone-a" would have another name and fail here.
        if (k.result && !k.user) {
            EXPECT_EQ(auth->Username, guestName);
        }
        if (!k.result) {
            EXPECT_TRUE(auth->Message && !auth->Message->empty());
        }
    }
}

TEST_F(TestServerTest, UnknownDevicesFailWhenNewDevicesAreNotRegistered) {
    // With registration off, the automatic login of an unknown device fails, but the connection
    // stays open. The rest of the test depends on that, as it goes on with the same client.
    start({.registerNewDevices = false});
    auto c = loggedInClient();
    auto auth = c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone-a"));
    ASSERT_TRUE(auth);
    EXPECT_FALSE(auth->Result);
    // The login panel's two ways in, on the same connection.
    AuthenticationAsOldUserArgs old;
    old.Username = "sara";
    old.Password = "secret";
    auto refused = c->call<AuthenticationAsOldUserRes>(old);
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->Result);
    EXPECT_TRUE(refused->Message && !refused->Message->empty());

    // The same request that was just refused succeeds once the account exists, so the server looks
    // the name up on each attempt and the failure leaves no mark on the connection.
    server->addAccount("sara", "secret");
    auto accepted = c->call<AuthenticationAsOldUserRes>(old);
    ASSERT_TRUE(accepted);
    EXPECT_TRUE(accepted->Result);

    // Asking for a guest account explicitly works even though the automatic login refused this
    // device: the setting limits only the accounts made silently.
    AuthenticationAsGuestArgs guest;
    guest.DeviceID = "phone-a";
    auto g = c->call<AuthenticationAsGuestRes>(guest);
    ASSERT_TRUE(g && g->Result && g->Username);
    auto data = c->call<GetInitialDataRes>(GetInitialDataArgs{});
    ASSERT_TRUE(data && data->PlayerData);
    // The connection was last logged in as the guest, after "sara", so the initial data must
    // belong to the guest.
    EXPECT_EQ(data->PlayerData->Username, g->Username);
}

// Each block uses a new connection because the server ends the one that broke the order.
TEST_F(TestServerTest, RequestsOutOfTheLoginChainCloseTheConnection) {
    {
        WireClient c(server->gamePort());
        c.send(automatic(std::nullopt, std::nullopt, "phone"));
        EXPECT_TRUE(c.closedByServer()) << "authentication before the framework login";
    }
    {
        WireClient c(server->gamePort());
        auto reg = c.call<RegisterRes>(RegisterArgs{});
        ASSERT_TRUE(reg);
        LoginArgs login;
        login.UserId = reg->UserId;
        // The user id is valid and only the key differs, so a server that checked the id alone
        // would fail this case.
        login.AuthKey = "not-the-key";
        c.send(login);
        EXPECT_TRUE(c.closedByServer()) << "login with another key";
    }
    {
        auto c = loggedInClient();
        c->send(GetInitialDataArgs{});
        EXPECT_TRUE(c->closedByServer()) << "initial data before the authentication";
    }
}

TEST_F(TestServerTest, BadFramesCloseTheConnection) {
    struct Case {
        const char* what;
        std::int32_t length;
        std::vector<std::uint8_t> body;
    };
    // The length counts the four bytes of the id and the body after them, so 4 means an empty body
    // and 5 a body of one byte. 10485761 is 10 * 1024 * 1024 + 1. In the last case 0x92 opens an
    // array of two, 0x0d is key 13, and the second 0x92 promises two members that do not follow.
    const Case cases[] = {
        {"length 0", 0, {}},
        {"length 4", 4, {}},
        {"negative length", -1, {}},
        {"length above the maximum", 10485761, {}},
        {"body that is no envelope", 5, {0x01}},
        {"truncated member", 7, {0x92, 0x0d, 0x92}},
    };
    for (const auto& k : cases) {
        WireClient c(server->gamePort());
        // The length is written as given, apart from the real size of the body, which is how a
        // frame can contradict itself. The id is sent in each case, even when the length leaves no
        // room for it.
        c.writeRaw(k.length, 1, k.body);
        EXPECT_TRUE(c.closedByServer()) << k.what;
    }
}

TEST_F(TestServerTest, OneWayRequestsGetTheAcknowledgement) {
    WireClient c(server->gamePort());
    // Two one-way requests; the second written by hand, as the session-length report of one minute.
    const std::int32_t move = c.send(MoveTankArgs{});
    // In MessagePack 0x92 is an array of two and 0xcc introduces an unsigned byte, needed because
    // 135 is above the 127 that fits in one byte. 0x91 0x01 is the message itself, an array
    // holding the number 1.
    const std::int32_t session = c.sendBody({0x92, 0xcc, 135, 0x91, 0x01});
    for (std::int32_t id : {move, session}) {
        auto f = c.read();
        ASSERT_TRUE(f);
        // A reply carries the negated id of its request, so request 1 is answered with -1. The
        // body 0xc0 is MessagePack nil: the request arrived, but there is no result to return.
        EXPECT_EQ(f->id, -id);
        EXPECT_EQ(f->body, std::vector<std::uint8_t>{0xc0});
    }
    const auto log = server->received();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].key, 135);
    EXPECT_EQ(log[1].typeName, "common.duneforge.UpdateSessionLengthArgs");
    EXPECT_NE(log[1].message, nullptr);
}

TEST_F(TestServerTest, EventsGoToLoggedInConnectionsOnDemand) {
    // It is connected before the events go out, so an event sent to it by mistake would wait in
    // its socket and be read ahead of the reply below, with an id other than the expected one.
    auto anonymous = std::make_unique<WireClient>(server->gamePort());
    auto c = loggedInClient();
    ASSERT_TRUE(c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone")));

    BackendLog line;
    line.Message = "hello";
    server->sendEvent(line);
    server->forceLogout("bye");
    auto first = c->read();
    ASSERT_TRUE(first);
    // Id 0 marks a frame the server sent by itself. Replies have negative ids, so a client can
    // tell the two apart.
    EXPECT_EQ(first->id, 0);
    auto log = first->as<BackendLog>();
    ASSERT_TRUE(log);
    EXPECT_EQ(log->Message, "hello");
    auto second = c->read();
    ASSERT_TRUE(second);
    auto logout = second->as<ForceLogout>();
    ASSERT_TRUE(logout);
    EXPECT_EQ(logout->Message, "bye");

    // The connection without an account got nothing: its next frame is the reply to its own request.
    const std::int32_t id = anonymous->send(VersionCheckArgs{});
    auto f = anonymous->read();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->id, -id);
}

TEST_F(TestServerTest, DroppedConnectionsReconnectWithThePlayerId) {
    std::int32_t playerId = 0;
    {
        auto c = loggedInClient();
        auto auth = c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone"));
        ASSERT_TRUE(auth && auth->Result);
        // The id is read while the account is known by name, because the reconnect below names the
        // player by id alone.
        playerId = server->playerIdOf(*auth->Username);
        server->dropConnections();
        EXPECT_TRUE(c->closedByServer());
    }
    struct Case {
        std::int32_t id;
        bool result;
    };
    // The account of the dropped connection is accepted. Id 0 and an id 100 above the real one
    // belong to no account and get a negative result, not a closed connection.
    for (const Case k : {Case{playerId, true}, Case{0, false}, Case{playerId + 100, false}}) {
        // A reconnect still needs a framework login on the new connection. It registers a new
        // framework user, so the player is recognised by PlayerID and not by the framework user.
        auto c = loggedInClient();
        ReconnectArgs reconnect;
        reconnect.PlayerID = k.id;
        auto res = c->call<ReconnectRes>(reconnect);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->result, k.result) << k.id;
    }
}

TEST_F(TestServerTest, RefusesConnectionsWhileNotListening) {
    // The port is stored first because the server must come back on the same one when it listens
    // again.
    const auto port = server->gamePort();
    server->setListening(false);
    // WireClient connects in its constructor, so a refused connection shows up as an exception
    // there.
    EXPECT_THROW(WireClient{port}, std::system_error);
    server->setListening(true);
    WireClient c(port);
    EXPECT_TRUE(c.call<VersionCheckRes>(VersionCheckArgs{}));
}

TEST_F(TestServerTest, StateEndpointAnswers) {
    auto state = nlohmann::json::parse(bodyOf(httpGet(server->httpPort(), "/state")));
    EXPECT_EQ(state["IP"], "127.0.0.1");
    EXPECT_EQ(state["Port"], server->gamePort());
    EXPECT_EQ(state["UnderMaintenance"], 0);

    server->setMaintenance(true, "به‌روزرسانی");
    state = nlohmann::json::parse(bodyOf(httpGet(server->httpPort(), "/state")));
    EXPECT_EQ(state["UnderMaintenance"], 1);
    EXPECT_EQ(state["Message"], "به‌روزرسانی");

    // A Body answer replaces the JSON with the given text as it stands, which lets a client's
    // handling of malformed input be tried.
    server->setStateAnswer({.kind = StateAnswer::Kind::Body, .body = "not json"});
    EXPECT_EQ(bodyOf(httpGet(server->httpPort(), "/state")), "not json");
    server->setStateAnswer({.kind = StateAnswer::Kind::HttpError, .status = 503});
    // rfind with position 0 can match only at the start, so a result of 0 means that the response
    // begins with this status line.
    EXPECT_EQ(httpGet(server->httpPort(), "/state").rfind("HTTP/1.1 503", 0), 0u);
    EXPECT_EQ(httpGet(server->httpPort(), "/elsewhere").rfind("HTTP/1.1 404", 0), 0u);

    // A held answer goes out when released, with the answer of that moment.
    server->setStateAnswer({});
    server->holdStateAnswers(true);
    // The request runs on its own thread because httpGet returns only when the answer has come. On
    // this thread it would block before reaching the release two lines below.
    auto late = std::async(std::launch::async, [port = server->httpPort()] { return httpGet(port, "/state"); });
    server->setMaintenance(false, "");
    server->holdStateAnswers(false);
    state = nlohmann::json::parse(bodyOf(late.get()));
    EXPECT_EQ(state["UnderMaintenance"], 0);
}

TEST_F(TestServerTest, ControlPathsActOnTheGameConnections) {
    auto c = loggedInClient();
    ASSERT_TRUE(c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone")));
    // The HTTP answer is not looked at. What counts is the effect on the game connection: first a
    // pushed message, then the end of the connection.
    httpGet(server->httpPort(), "/control/force-logout");
    auto f = c->read();
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->as<ForceLogout>());
    httpGet(server->httpPort(), "/control/drop");
    EXPECT_TRUE(c->closedByServer());
}

} // namespace

namespace {

TEST_F(TestServerTest, NewAccountsStartFromTheInitialDataKit) {
    // The kit has the shape of the initial data and includes another player's user name, "theirs",
    // to show that identity is not copied with the belongings.
    start({.initialData = R"({"PlayerData": {"Coin": 1850, "Level": 8, "CurrentTankID": 2, "Username": "theirs"},
                              "Weapons": {"0": 25, "7": 2}, "TakenSocialPrizes": [1], "PlayerBoughtAvatars": [0, 5],
                              "PlayerTanksData": [{"TankID": 2, "ArmorLevel": 6, "PlayerBoughtSkins": [0, 1]}]})"});
    auto c = loggedInClient();
    auto auth = c->call<AuthenticationRes>(automatic(std::nullopt, std::nullopt, "phone"));
    ASSERT_TRUE(auth && auth->Result);
    auto data = c->call<GetInitialDataRes>(GetInitialDataArgs{});
    ASSERT_TRUE(data && data->PlayerData && data->Weapons && data->PlayerTanksData);
    EXPECT_EQ(data->PlayerData->Coin, 1850);
    EXPECT_EQ(data->PlayerData->Level, 8);
    EXPECT_EQ(data->PlayerData->CurrentTankID, 2);
    EXPECT_EQ(data->PlayerData->Username, auth->Username) << "the account's own name, not the kit's";
    EXPECT_EQ(data->Weapons->size(), 2u);
    // Weapons maps shell ids to counts, so the JSON entry "7": 2 is found under the number 7
    // although JSON keys are text.
    EXPECT_EQ(*data->Weapons->find(7), 2);
    EXPECT_EQ(data->TakenSocialPrizes, (std::vector<SocialType>{SocialType::TELEGRAM}));
    EXPECT_EQ(data->PlayerBoughtAvatars, (std::vector<std::int32_t>{0, 5}));
    ASSERT_EQ(data->PlayerTanksData->size(), 1u);
    EXPECT_EQ((*data->PlayerTanksData)[0]->ArmorLevel, 6);

    // The kit must be a JSON object. A valid array is refused when the server is constructed,
    // before start is called.
    EXPECT_THROW(TestServer({.initialData = "[1, 2]"}), std::runtime_error);
}

} // namespace
