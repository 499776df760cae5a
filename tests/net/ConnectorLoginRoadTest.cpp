// The connector's road against a server that answers, answers with nothing, or never answers: a connection
// that opens after a loss logs in again with the reconnect request, and no step of the road waits for ever.
#include "ConnectorFixture.h"

#include <string>

using common::duneforge::AuthenticationArgs;
using common::duneforge::GetInitialDataArgs;
using common::duneforge::ReconnectArgs;
using common::duneforge::VersionCheckArgs;
using Pelto::Common::LoginArgs;
using Pelto::Common::RegisterArgs;

namespace {

using ConnectorLoginRoadTest = ConnectorFixture;

TEST_F(ConnectorLoginRoadTest, AConnectionAfterALossLogsInWithTheReconnectRequest) {
    comeOnline();
    server.closeClient();
    ASSERT_TRUE(pump([this] { return connector->networkService->isInReconnection; }));
    advance(NewNetworkConnector::ReconnectDelay + 0.05);

    ASSERT_TRUE(server.accept());
    // No version check and no authentication: register, log in, then the reconnect with the player's id.
    ASSERT_TRUE(expectAndAnswer<RegisterArgs>());
    ASSERT_TRUE(expectAndAnswer<LoginArgs>());
    auto reconnect = expectNext<ReconnectArgs>();
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(reconnect->as<ReconnectArgs>()->PlayerID, playerId);
    EXPECT_EQ(reconnect->id, 3); // the new connection counts its requests from 1
    answer(*reconnect);
    ASSERT_TRUE(pump([this] { return connector->networkService->IsConnected(); }));
}

// Each step of the road that the server leaves unanswered ends the connection after the login-step
// timeout, with a line that names it; the road then starts again on a new connection.
TEST_F(ConnectorLoginRoadTest, AStepLeftUnansweredCountsAsALostConnection) {
    struct Case {
        const char* step;
        int answered; // how many of the road's steps the server answers before it stays silent
    };
    const Case cases[] = {{"the version check", 0}, {"the login", 1}, {"the login", 2}, {"the login", 3},
                          {"the initial data", 4}};
    const double timeout = NewNetworkConnector::settings().loginStepTimeout;
    for (const Case& c : cases) {
        engine.reset(); // no thread of an earlier connection logs any more
        log.lines.clear();
        startConnector();
        ASSERT_TRUE(acceptFirstConnection());
        for (int i = 0; i < c.answered; ++i) {
            auto frame = nextFrame();
            ASSERT_TRUE(frame);
            answer(*frame);
        }
        ASSERT_TRUE(nextFrame()) << c.step; // the step the server leaves unanswered
        advance(timeout - 0.5);
        EXPECT_FALSE(server.readable()) << c.step << ": still waiting";
        advance(1);
        EXPECT_TRUE(closedByClient()) << c.step << " after " << c.answered;
        EXPECT_TRUE(log.contains(std::string("The server did not answer ") + c.step)) << c.step;

        advance(NewNetworkConnector::ReconnectDelay + 0.05);
        ASSERT_TRUE(server.accept());
        EXPECT_TRUE(expectNext<VersionCheckArgs>()) << "the road starts again after " << c.step;
    }
}

// A step answered with a body that decodes to nothing ends the connection at once, the version check and
// the initial data as the login chain's own steps; the road then starts again.
TEST_F(ConnectorLoginRoadTest, AStepAnsweredWithNothingClosesAndTheRoadStartsAgain) {
    for (int answered : {0, 1, 2, 3, 4}) {
        startConnector();
        ASSERT_TRUE(acceptFirstConnection());
        for (int i = 0; i < answered; ++i) {
            auto frame = nextFrame();
            ASSERT_TRUE(frame);
            answer(*frame);
        }
        auto step = nextFrame();
        ASSERT_TRUE(step);
        server.sendNothing(-step->id);
        EXPECT_TRUE(closedByClient()) << "answered " << answered;
        advance(NewNetworkConnector::ReconnectDelay + 0.05);
        ASSERT_TRUE(server.accept());
        EXPECT_TRUE(expectNext<VersionCheckArgs>()) << "answered " << answered;
    }
}

// The user name that a login reply carries is stored only when it has a plausible length: a huge one would
// otherwise fill the preference store.
TEST_F(ConnectorLoginRoadTest, AnOverlongUserNameFromTheServerIsNotStored) {
    PlayerPropsManager::setUsername("before");
    username = std::string(NewNetworkConnector::MaxUsernameBytes + 1, 'u');
    comeOnline();
    EXPECT_EQ(PlayerPropsManager::getUsername(), "before");
    EXPECT_TRUE(log.contains("The user name from the server is not stored"));

    username = std::string(NewNetworkConnector::MaxUsernameBytes, 'v');
    startConnector();
    comeOnline();
    EXPECT_EQ(PlayerPropsManager::getUsername(), username);
}

// A server's log text reaches the log and the debug text as one line of bounded length, whatever it holds.
TEST_F(ConnectorLoginRoadTest, AServersLogTextStaysOneBoundedLine) {
    comeOnline();
    common::duneforge::BackendLog event;
    event.Message = "begin\n[ServerConnection] forged" + std::string(platform::Log::MaxLineBytes * 8, 'x');
    server.sendMessage(0, event);
    ASSERT_TRUE(pump([this] { return log.contains("begin\\n[ServerConnection] forged"); }));
    engine.reset(); // the connection's threads end: the lines stay as they are
    for (const auto& line : log.lines) {
        EXPECT_LE(line.size(), platform::Log::MaxLineBytes);
        EXPECT_EQ(line.rfind("[ServerConnection] forged", 0), std::string::npos);
    }
}

} // namespace
