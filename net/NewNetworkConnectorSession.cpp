// The online part of NewNetworkConnector: loss and reconnection, failed attempts, the forced logout,
// the playing-time reports, the waits for the connection and the loading scene's controls.
#include "net/NewNetworkConnector.h"

#include "net/ApplicationQuit.h"
#include "net/ConnectionScreen.h"

#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiActions.h"

#include <algorithm>

using namespace common::duneforge;

namespace {

const std::string& activeScene() { return platform::SceneManager::activeSceneName(); }

} // namespace

void NewNetworkConnector::showOrHideConnectionLostPanel(bool show) {
    const std::string& scene = activeScene();
    // The loading scene is left out, so the login handlers can call this during startup without
    // effect.
    if (scene != Utility::menuSceneName && scene != Utility::gameplaySceneName) return;
    if (auto* screen = ConnectionScreen::of(scene)) screen->showConnectionLostPanel(show);
}

void NewNetworkConnector::OnDisconnected() {
    stepAnswered(); // what the lost connection was asked is asked again on the next one
    if (activeScene() == Utility::gameplaySceneName)
        if (auto* screen = ConnectionScreen::of(activeScene())) screen->showConnectionErrorIcon();
    // Read at each loss, so the server's configured wait applies once it is loaded; two seconds
    // serve when there is no resource holder.
    const float wait = GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.showDisconnectWait : 2.0f;
    // The panel is delayed so that a short loss passes unseen. The state is tested when the delay
    // ends: with a wait of 2 s and the reconnect starting after 1 s, a connection restored within
    // the remaining second shows no panel.
    invoke(
        [this] {
            if (networkService && !networkService->IsConnected()) showOrHideConnectionLostPanel(true);
        },
        wait);
    Utility::printInDebugText("OnDisconnected");
    if (auto* a = GameAnalyticsScript::instance.get()) a->sendErrorEvent("Disconnected in " + activeScene());
    invoke(
        [this] {
            // Tested when the delay ends, not when the connection drops, so a forced logout that
            // arrives in between still stops the reconnect.
            if (isOnForceLogout || !networkService) return;
            // Sets the service up anew even for an unchanged address, and takes the latest host
            // and port. The connection's own pair is updated with it, so later comparisons stay
            // true.
            networkService->initializeServerConnection(host, port);
            connectionHost_ = host;
            connectionPort_ = port;
            networkService->Connect();
        },
        static_cast<float>(ReconnectDelay));
}

void NewNetworkConnector::OnConnectionResumed() {
    Utility::printInDebugText("OnConnectionResumed");
    // Lost before the account arrived: the loading screen waits for the initial data, which only the
    // whole road brings, so the new connection starts it again from the version check.
    if (!initialDataArrived_) return OnConnected();
    // The account is already in memory, so the reconnect login is enough and the loading steps are
    // not repeated.
    Authenticate(false);
}

void NewNetworkConnector::OnReconnectDataReady(const ReconnectRes&) {
    // Ends the road for a reconnect: no initial data is requested after it.
    stepAnswered();
    showOrHideConnectionLostPanel(false);
}

void NewNetworkConnector::OnConnectionFailed() {
    stepAnswered();
    // Shown at once, without the grace period that OnDisconnected() gives.
    showOrHideConnectionLostPanel(true);
    platform::Log::info("OnConnectionFailed");
    // A retry that fails comes back to this handler, so attempts go on every RetryDelay, with no
    // upper count, until one succeeds or a forced logout arrives.
    invoke(
        [this] {
            if (isOnForceLogout || !networkService) return;
            reconnectToLatestAddress();
        },
        static_cast<float>(RetryDelay));
}

// If the lookup answers only after LookupWait has run out, it updates host and port but cannot
// start a second connection. The new address is taken up here, on the next attempt.
void NewNetworkConnector::reconnectToLatestAddress() {
    // A late lookup answer may have changed the address since this connection was built.
    if (host != connectionHost_ || port != connectionPort_) {
        networkService->initializeServerConnection(host, port);
        connectionHost_ = host;
        connectionPort_ = port;
    }
    networkService->Connect();
}

void NewNetworkConnector::OnForceLogout(const ForceLogout&) {
    // Set before anything else, and above all before Disconnect() below: the delayed reconnects
    // test this flag, and without it the client would log straight back in.
    isOnForceLogout = true;
    // Both are cleared so that the next start does not log in with them.
    PlayerPropsManager::setUsername(std::nullopt);
    PlayerPropsManager::setPassword(std::nullopt);

    // Prefers the current screen's top canvas and falls back to the first canvas found in the
    // scene. With neither, no panel is shown, but the logout still goes through.
    platform::Transform* canvas = nullptr;
    if (auto* screen = ConnectionScreen::of(activeScene())) canvas = screen->topCanvas();
    if (!canvas) {
        auto canvases = platform::findObjectsOfType<platform::Canvas>();
        if (!canvases.empty()) canvas = &canvases.front()->transform();
    }
    if (canvas && forceLogoutPanel) {
        if (platform::GameObject* panel = forceLogoutPanel(*canvas)) {
            panel->transform().setLocalPosition({0, 0});
            if (auto* text = panel->getComponentInChildren<platform::Text>(true)) text->setText(ForceLogoutText);
            if (auto* button = panel->getComponentInChildren<platform::Button>(true)) {
                // Drops whatever the panel's button was set up to do, leaving quitting as its one
                // action.
                button->onClick.removeAllListeners();
                button->onClick.addListener([] { ApplicationQuit::quit(); });
            }
        }
    }
    networkService->Disconnect();
}

void NewNetworkConnector::OnBackendLog(const BackendLog& event) {
    // The server's text, as long and as odd as it may be, stays one bounded line here too.
    Utility::printInDebugText(platform::Log::printable(event.Message.value_or("")));
}

// --- the login road's deadlines and texts ---

void NewNetworkConnector::awaitStep(const char* step) {
    // Each step gets a fresh number, and only the latest is awaited. If the version check is 1 and
    // the login 2, the first deadline wakes, finds 2 or 0 instead of 1 and ends quietly. Counting
    // starts at 1, which keeps 0 free for "none".
    awaitedStep_ = ++lastStep_;
    startRoutine(stepDeadline(awaitedStep_, step));
}

// Clears whichever step is waiting, without checking which one was answered. The deadline routine
// is not stopped; it finds the changed number when it wakes.
void NewNetworkConnector::stepAnswered() { awaitedStep_ = 0; }

platform::Routine NewNetworkConnector::stepDeadline(int step, std::string name) {
    // Read once, so that the wait and the logged time agree even if the setting changes meanwhile.
    const double timeout = settings().loginStepTimeout;
    co_await platform::seconds(timeout);
    if (awaitedStep_ != step || !networkService) co_return;
    // Cleared before disconnecting, so the step is already closed when the loss is handled.
    awaitedStep_ = 0;
    platform::Log::errorf("The server did not answer {} within {} s; the connection is taken as lost", name, timeout);
    networkService->Disconnect();
}

void NewNetworkConnector::storeUsernameFromServer(const std::optional<std::string>& username) {
    // Counts bytes, not characters: 256 pass and 257 are refused, which leaves the earlier name in
    // place. A missing name is not stopped here and goes on to the store.
    if (username && username->size() > MaxUsernameBytes) {
        platform::Log::errorf("The user name from the server is not stored: {} bytes, over the limit of {}",
                              username->size(), MaxUsernameBytes);
        return;
    }
    PlayerPropsManager::setUsername(username);
}

platform::Routine NewNetworkConnector::playingTime() {
    for (;;) {
        // Read again each round, so a new configuration applies from the next one. The local copy
        // makes the minutes waited equal the minutes reported: a value of 5 waits 300 seconds and
        // reports 5.
        const int configured =
            GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.sessionLengthUpdateRatio : 1;
        // A configured 0 or negative value would leave no wait between reports, so one minute is
        // the least.
        const int ratio = std::max(1, configured);
        co_await platform::seconds(ratio * 60.0);
        if (networkService) networkService->SendUpdateSessionLength(ratio);
    }
}

// With a live connection the action runs inside this call, before it returns; otherwise it runs
// later from a routine. The test is for the connection alone, not for a finished login.
void NewNetworkConnector::doSomeThingAfterConnected(std::function<void()> onConnected) {
    if (networkService && networkService->IsConnected()) return onConnected();
    startRoutine(whenConnected(std::move(onConnected)));
}

// The action is held by value in the routine, since the caller is long gone when it runs. There is
// no timeout: it waits for as long as the connection takes.
platform::Routine NewNetworkConnector::whenConnected(std::function<void()> action) {
    co_await platform::until([this] { return networkService && networkService->IsConnected(); });
    action();
}

// Ties the names used by the scene's controls to this class. The actions go through `instance`
// instead of capturing this, so a click after the connector is gone does nothing.
void NewNetworkConnector::bindControls() {
    using platform::UiActions;
    UiActions::bind("NewNetworkConnector.authenticateByUsernameAndPasswordClicked",
                    [] { if (instance) instance->authenticateByUsernameAndPasswordClicked(); });
    UiActions::bind("NewNetworkConnector.authenticateAsGuestClicked",
                    [] { if (instance) instance->authenticateAsGuestClicked(); });
    UiActions::bind("NewNetworkConnector.revocerPassword", [] { if (instance) instance->revocerPassword(); });
    // Both update buttons share one method and differ only in the event name they report.
    UiActions::bind("NewNetworkConnector.updateRecommended",
                    [] { if (instance) instance->updateButtonClicked("Recommended"); });
    UiActions::bind("NewNetworkConnector.updateForced", [] { if (instance) instance->updateButtonClicked("ForceUpdate"); });
    UiActions::bind("NewNetworkConnector.notNowClickedInNewVersionAvailable",
                    [] { if (instance) instance->notNowClickedInNewVersionAvailable(); });
    UiActions::bind("NewNetworkConnector.exitButtonClicked", [] { if (instance) instance->exitButtonClicked(); });
    // The choice panel and the login panel take turns: this action swaps to the login form, and
    // backToLoginChoice swaps back.
    UiActions::bind("NewNetworkConnector.showLoginPanel", [] {
        if (!instance) return;
        if (instance->loginOrContinueAsGuestPanel) instance->loginOrContinueAsGuestPanel->setActive(false);
        if (instance->loginPanel) instance->loginPanel->setActive(true);
    });
    UiActions::bind("NewNetworkConnector.backToLoginChoice", [] {
        if (!instance) return;
        if (instance->loginPanel) instance->loginPanel->setActive(false);
        if (instance->loginOrContinueAsGuestPanel) instance->loginOrContinueAsGuestPanel->setActive(true);
    });
    // Closes only the message, so the panel beneath it is still there for another attempt.
    UiActions::bind("NewNetworkConnector.closeResultPanel", [] {
        if (instance && instance->resultPanel) instance->resultPanel->setActive(false);
    });
}
