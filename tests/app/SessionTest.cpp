/*
 * Runs the client against the in-process test server and checks what becomes of a session when the
 * connection drops, attempts fail, the server logs the player out, or the login has to be made by
 * hand. Each test brings the client to a known point, disturbs it from the server or through a UI
 * action, then compares the client's state with the requests the server recorded. Network results
 * come from other threads, so the tests pump until a condition holds and use advance for waits in
 * game time.
 */
#include "StartupFixture.h"

#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "menu/UIManagerMenu.h"
#include "protocol/game/AccountMessages.h"
#include "protocol/game/InitialDataMessages.h"

#include "platform/core/GameObject.h"
#include "platform/store/CredentialStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using namespace common::duneforge;

namespace {

constexpr int VersionCheck = 13, Register = 1, Login = 3, Authentication = 5, InitialData = 11, Reconnect = 36,
              SaveResourceFlow = 136;

class SessionTest : public StartupFixture {
protected:
    int countOf(int key) const {
        int n = 0;
        for (const auto& r : server->received()) n += r.key == key;
        return n;
    }
};

TEST_F(SessionTest, ADropMidSessionReconnectsAndRunsTheQueuedAction) {
    startClient();
    ASSERT_TRUE(reachMenu());
    const int playerId = PlayerPropsManager::instance->player->id;
    server->clearReceived();
    server->dropConnections();
    // The client must have noticed the loss before the action is handed over: while connected, an
    // action runs at once and nothing would be queued.
    ASSERT_TRUE(pump([this] { return !connector().networkService->IsConnected(); }));

    int ran = 0;
    bool connectedWhenRun = false;
    connector().doSomeThingAfterConnected([&] {
        ++ran;
        connectedWhenRun = connector().networkService->IsConnected();
    });
    advance(0.5);
    // The count starts from zero at clearReceived, whereas the log reaches back to startClient, so
    // it is the count that tells whether a new connection got through.
    EXPECT_FALSE(logged("Connecting to 127.0.0.1") && countOf(Register) > 0) << "the reconnect waits 1 s";
    advance(0.6);
    ASSERT_TRUE(pump([&] { return ran > 0; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(connectedWhenRun);
    // A resumed session goes without the version check, authentication and initial data of a first
    // start.
    EXPECT_EQ(receivedKeys(), (std::vector<int>{Register, Login, Reconnect}));
    // The pointer leads into a snapshot that the fixture replaces on the next lastReceived call,
    // so read it before asking for another message.
    const auto* reconnect = lastReceived<ReconnectArgs>();
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(reconnect->PlayerID, playerId);
    const auto requests = server->received();
    // Menu requests sent around the drop may still carry an id of the old connection, so they are
    // skipped to find the first request that belongs to the reconnect.
    const auto firstOfRoad =
        std::find_if(requests.begin(), requests.end(),
                     [](const auto& r) { return r.key != newsRequestKey && !isMenuStartKey(r.key); });
    ASSERT_NE(firstOfRoad, requests.end());
    EXPECT_EQ(firstOfRoad->requestId, 1) << "a new connection counts from 1";

    // Back online: an action runs at once; the connection-lost panel never showed.
    connector().doSomeThingAfterConnected([&] { ++ran; });
    // No frame is stepped in between, so the second action must have run inside the call itself.
    EXPECT_EQ(ran, 2);
    advance(3);
    EXPECT_FALSE(UIManagerMenu::instance->connectionLostPanel->activeSelf());
}

TEST_F(SessionTest, FailedAttemptsShowThePanelAndRetryEveryThreeSeconds) {
    startClient();
    ASSERT_TRUE(reachMenu());
    // Listening stops before the drop; otherwise the first reconnect could succeed and there would
    // be no failures to time.
    server->setListening(false);
    server->dropConnections();
    ASSERT_TRUE(pump([this] { return !connector().networkService->IsConnected(); }));
    advance(1.0);
    ASSERT_TRUE(pump([this] { return logged("OnConnectionFailed"); }));
    EXPECT_TRUE(UIManagerMenu::instance->connectionLostPanel->activeSelf());

    std::vector<double> failures;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const size_t seen = failures.size();
        // The list is rebuilt from the log on each check, and the pump ends once it is longer than
        // before: with one failure seen, it waits for the second. The advance below then covers
        // the delay up to the next attempt.
        ASSERT_TRUE(pump([&] {
            failures.clear();
            for (const auto& l : lines())
                if (l.text == "OnConnectionFailed") failures.push_back(l.time);
            return failures.size() > seen;
        }));
        advance(NewNetworkConnector::RetryDelay);
    }
    ASSERT_GE(failures.size(), 3u);
    for (size_t i = 1; i < failures.size(); ++i) EXPECT_NEAR(failures[i] - failures[i - 1], 3.0, 0.25);

    server->clearReceived();
    server->setListening(true);
    advance(NewNetworkConnector::RetryDelay);
    ASSERT_TRUE(pump([this] { return connector().networkService->IsConnected(); }));
    EXPECT_EQ(receivedKeys(), (std::vector<int>{Register, Login, Reconnect}));
    EXPECT_FALSE(UIManagerMenu::instance->connectionLostPanel->activeSelf());
}

TEST_F(SessionTest, ALossBeforeTheInitialDataRestartsTheWholeLogin) {
    // A recommended update holds the client at a panel before the login, which gives a steady
    // point to cut the connection ahead of the initial data.
    server->setVersionStatus(VersionStatus::RECOMMENDED, "");
    startClient();
    ASSERT_TRUE(pump([this] { return connector().newVersionAvailablePanel->activeSelf(); }));
    // Set before the drop, so that the repeated version check passes without stopping at the panel
    // again.
    server->setVersionStatus(VersionStatus::OK);
    server->clearReceived();
    server->dropConnections();
    ASSERT_TRUE(pump([this] { return !connector().networkService->IsConnected(); }));
    advance(1.1);
    ASSERT_TRUE(reachMenu());
    // A first start reports the starting coins and gems once the account is in.
    EXPECT_EQ(receivedKeys(), (std::vector<int>{VersionCheck, Register, Login, Authentication, InitialData,
                                                SaveResourceFlow, SaveResourceFlow}));
}

TEST_F(SessionTest, ForcedLogoutClearsTheCredentialsAndNeverReconnects) {
    // A guest logs in without a password, so one is stored by hand to give the logout something to
    // erase.
    platform::CredentialStore::current().store(StorageKeys::password, "kept-until-logout");
    startClient();
    ASSERT_TRUE(reachMenu());
    ASSERT_TRUE(PlayerPropsManager::getUsername());
    server->forceLogout("ignored text");
    ASSERT_TRUE(pump([this] { return connector().isOnForceLogout; }));
    EXPECT_FALSE(PlayerPropsManager::getUsername());
    EXPECT_FALSE(PlayerPropsManager::getPassword());

    auto* panel = platform::GameObject::find("ForceLogoutPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->transform().parent(), &UIManagerMenu::instance->canvasTop->transform());
    EXPECT_EQ(panel->getComponentInChildren<platform::Text>()->text(), NewNetworkConnector::ForceLogoutText);

    server->clearReceived();
    // Ten seconds outlast the one-second reconnect wait and several three-second retries.
    advance(10);
    pump([] { return true; });
    EXPECT_TRUE(server->received().empty()) << "no reconnect after a forced logout";
    panel->getComponentInChildren<platform::Button>()->onClick.invoke();
    EXPECT_EQ(quits, 1);
}

TEST_F(SessionTest, ThePlayingTimeIsReportedEveryMinute) {
    startClient();
    ASSERT_TRUE(reachMenu());
    server->clearReceived();
    advance(60);
    ASSERT_TRUE(pump([this] { return lastReceived<UpdateSessionLengthArgs>() != nullptr; }));
    EXPECT_EQ(lastReceived<UpdateSessionLengthArgs>()->Length, 1);
}

// The server knows one account and does not register unknown devices, so a fresh client cannot log
// in by itself and stops at the choice between login and guest. The other options stay those of
// the base fixture.
class LoginPanelTest : public StartupFixture {
protected:
    TestServerOptions serverOptions() override {
        auto o = StartupFixture::serverOptions();
        o.registerNewDevices = false;
        o.accounts = {{"sara", "secret"}};
        return o;
    }
};

TEST_F(LoginPanelTest, AFailedLoginOffersTheOldUserAndGuestLogins) {
    startClient();
    ASSERT_TRUE(pump([this] { return connector().loginOrContinueAsGuestPanel->activeSelf(); }));
    EXPECT_EQ(connector().percentText->text(), "35%");

    platform::UiActions::invoke("NewNetworkConnector.showLoginPanel");
    ASSERT_TRUE(connector().loginPanel->activeSelf());
    connector().usernameInput->setText("sara");
    connector().passwordInput->setText("wrong");
    platform::UiActions::invoke("NewNetworkConnector.authenticateByUsernameAndPasswordClicked");
    ASSERT_TRUE(pump([this] { return connector().resultPanel->activeSelf(); }));
    EXPECT_FALSE(connector().resultText->text().empty());
    EXPECT_FALSE(PlayerPropsManager::getUsername());

    connector().passwordInput->setText("secret");
    platform::UiActions::invoke("NewNetworkConnector.authenticateByUsernameAndPasswordClicked");
    ASSERT_TRUE(reachMenu());
    EXPECT_EQ(PlayerPropsManager::getUsername(), "sara");
    EXPECT_EQ(PlayerPropsManager::getPassword(), "secret");
    // Has to come before restartClient, which clears the log.
    for (const auto& l : lines()) EXPECT_EQ(l.text.find("secret"), std::string::npos) << l.text;

    // The stored user logs in by itself next time.
    restartClient();
    // The server still registers no new devices, so reaching the menu without touching a panel
    // shows that the stored credentials were used.
    ASSERT_TRUE(reachMenu());
}

TEST_F(LoginPanelTest, GuestLogin) {
    startClient();
    ASSERT_TRUE(pump([this] { return connector().loginOrContinueAsGuestPanel->activeSelf(); }));
    platform::UiActions::invoke("NewNetworkConnector.authenticateAsGuestClicked");
    ASSERT_TRUE(reachMenu());
    const auto name = PlayerPropsManager::getUsername();
    ASSERT_TRUE(name);
    EXPECT_EQ(PlayerPropsManager::instance->player->id, server->playerIdOf(*name));
}

} // namespace
