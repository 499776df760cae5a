/*
 * Checks how the client picks the game server's address at start, when the lookup endpoint answers
 * well, badly, late or with a maintenance notice. Each test prepares the endpoint's answer, starts
 * the client and follows it through its log, its stored address and the connector's state. Time is
 * advanced by hand around LookupWait, the moment at which the client stops waiting and connects
 * with the address it has. The endpoint must be prepared before the client starts.
 */
#include "StartupFixture.h"

#include "data/DataPersistanceUtility.h"
#include "data/StorageKeys.h"
#include "net/ServerErrorMessageBox.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

namespace {

// The key under which the server records a version check; counting these messages counts the
// connections made.
constexpr int VersionCheck = 13;

class ServerLookupTest : public StartupFixture {
protected:
    // The stored address, as the lookup keeps it.
    std::optional<std::string> storedHost() const {
        return DataPersistanceUtility::loadDataFromPlayerPrefs<std::optional<std::string>>(StorageKeys::serverIp);
    }
    // Reads 0 when no port is stored, which the tests use together with an empty host to show that
    // an answer was rejected.
    int storedPort() const { return DataPersistanceUtility::loadDataFromPlayerPrefs<int>(StorageKeys::serverPort); }
    bool connecting() const { return logged("Connecting to "); }
};

TEST_F(ServerLookupTest, AFailedOrInvalidAnswerConnectsAtOnceWithTheDefaultAddress) {
    // Each row is unusable in its own way: an error status, a redirect, port 0, an empty host, and
    // port 70000, which is above the limit of 65535.
    const StateAnswer answers[] = {
        {.kind = StateAnswer::Kind::HttpError, .status = 500},
        // A redirect's page is not the endpoint's answer, whatever it holds.
        {.kind = StateAnswer::Kind::HttpError, .body = R"({"IP":"10.1.2.3","Port":2020})", .status = 302},
        {.kind = StateAnswer::Kind::Body, .body = R"({"IP":"127.0.0.1","Port":0,"UnderMaintenance":0})"},
        {.kind = StateAnswer::Kind::Body, .body = R"({"IP":"","Port":2020})"},
        {.kind = StateAnswer::Kind::Body, .body = R"({"IP":"127.0.0.1","Port":70000})"},
    };
    for (const auto& answer : answers) {
        server->setStateAnswer(answer);
        restartClient();
        ASSERT_TRUE(pump([this] { return connecting(); })) << answer.body;
        // Connecting before the wait is over shows that the bad answer itself ended the lookup.
        EXPECT_LT(*timeOf("Connecting to "), NewNetworkConnector::LookupWait) << answer.body;
        EXPECT_FALSE(storedHost()) << "nothing stored for " << answer.body;
        EXPECT_EQ(storedPort(), 0);
        ASSERT_TRUE(reachMenu()) << "the default address is the server's";
    }
}

TEST_F(ServerLookupTest, AnAnswerThatIsNotJsonLeavesTheStartToTheWait) {
    server->setStateAnswer({.kind = StateAnswer::Kind::Body, .body = "<html>busy</html>"});
    startClient();
    ASSERT_TRUE(pump([this] { return logged("not a JSON object"); }));
    // Subtracts the time already spent pumping, so the clock stops 0.1 before the wait ends. The
    // 0.2 below then carries it past.
    advance(NewNetworkConnector::LookupWait - 0.1 - engine->time());
    EXPECT_FALSE(connecting());
    advance(0.2);
    EXPECT_TRUE(connecting());
    EXPECT_FALSE(storedHost());
    EXPECT_TRUE(reachMenu());
}

TEST_F(ServerLookupTest, ALateAnswerChangesTheAddressButStartsNothing) {
    server->holdStateAnswers(true);
    startClient();
    advance(NewNetworkConnector::LookupWait + 0.1);
    ASSERT_TRUE(pump([this] { return logged("20% "); }));
    EXPECT_GE(*timeOf("Connecting to "), NewNetworkConnector::LookupWait - 0.01);
    EXPECT_FALSE(storedHost());

    server->holdStateAnswers(false);
    ASSERT_TRUE(pump([this] { return storedHost().has_value(); }));
    EXPECT_EQ(*storedHost(), "127.0.0.1");
    EXPECT_EQ(storedPort(), server->gamePort());
    EXPECT_EQ(connector().port, server->gamePort());
    ASSERT_TRUE(reachMenu());
    int versionChecks = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& r : server->received()) versionChecks += r.key == VersionCheck;
    EXPECT_EQ(versionChecks, 1) << "one connection for the run";
}

TEST_F(ServerLookupTest, ARetryAfterALateAnswerUsesTheNewAddress) {
    // The built-in address has nobody listening; the endpoint, answering late, names the server.
    std::uint16_t nobody;
    {
        asio::io_context io;
        // Port 0 lets the system choose a free port. The acceptor closes at the end of the block,
        // which leaves a port where nobody listens.
        asio::ip::tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
        nobody = a.local_endpoint().port();
    }
    NewNetworkConnector::settings().defaultPort = nobody;
    server->holdStateAnswers(true);
    startClient();
    advance(NewNetworkConnector::LookupWait + 0.1);
    ASSERT_TRUE(pump([this] { return logged("OnConnectionFailed"); }));
    EXPECT_EQ(connector().port, nobody);

    server->holdStateAnswers(false);
    ASSERT_TRUE(pump([this] { return connector().port == server->gamePort(); }));
    // The address alone starts nothing; the next scheduled retry picks it up.
    advance(NewNetworkConnector::RetryDelay);
    ASSERT_TRUE(reachMenu());
}

TEST_F(ServerLookupTest, MaintenanceShowsTheBoxAndNeverConnects) {
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {{"تعمیرات تا ساعت ۵", "تعمیرات تا ساعت ۵"},
                          {"", "سرور در حال به‌روزرسانی است. لطفا کمی بعد دوباره وارد شوید."}};
    for (const auto& k : cases) {
        server->setMaintenance(true, k.message);
        restartClient();
        ASSERT_TRUE(pump([this] { return connector().isUnderMaintenance; }));
        // Goes past the end of the wait, because its timer must not start a connection during
        // maintenance either.
        advance(NewNetworkConnector::LookupWait + 1);
        EXPECT_FALSE(connecting());
        EXPECT_FALSE(connector().tryConnectIsSent);
        ServerErrorMessageBox& box = *connector().messageBox;
        EXPECT_TRUE(box.gameObject().activeSelf());
        EXPECT_EQ(box.text->text(), k.shown);
        // The counter carries over between the two cases, so the change is compared and not the
        // total.
        const int before = quits;
        box.button->onClick.invoke();
        EXPECT_EQ(quits, before + 1);
    }
}

} // namespace
