/*
 * Drives the login road as a chain of callbacks. start() launches the address lookup, which ends
 * in initNetworkService(); that wires the service's events to the handlers here, and update()
 * pumps the service so that they run. Each handler on the road sends the next request: version
 * check, login, initial data, then the menu scene. A request on the road is followed by
 * awaitStep(), and its reply handler begins with stepAnswered(), so a new request needs both
 * halves. The stored user name and password link one run to the next: login replies write them and
 * Authenticate() reads them.
 */
#include "net/NewNetworkConnector.h"

#include "net/ApplicationQuit.h"
#include "net/ConnectionScreen.h"
#include "net/DeviceFacts.h"
#include "net/ServerSendHookBinding.h"

#include "data/Constants.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/PlayerPropsManager.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/device/Device.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

using namespace common::duneforge;

platform::Ref<NewNetworkConnector> NewNetworkConnector::instance;

namespace {

// Null when no analytics object exists, so callers test the result before using it.
GameAnalyticsScript* analytics() { return GameAnalyticsScript::instance.get(); }

void networkEvent(const char* name) {
    if (auto* a = analytics()) a->networkEvent(name);
}

const std::string& activeScene() { return platform::SceneManager::activeSceneName(); }

void setActive(const platform::Ref<platform::GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

// A missing message clears the label, so text from an earlier reply does not stay on the panel.
void setText(const platform::Ref<platform::Text>& text, const std::optional<std::string>& value) {
    if (text) text->setText(value.value_or(""));
}

std::string inputText(const platform::Ref<platform::InputField>& input) { return input ? input->text() : ""; }

} // namespace

// One set for the whole process, built on first use. The values are read at the moment they are
// needed, so a change affects only later reads: the step timeout, for instance, is read anew for
// each step.
NewNetworkConnector::Settings& NewNetworkConnector::settings() {
    static Settings s;
    return s;
}

void NewNetworkConnector::awake() {
    platform::registerLongLived(this, instance);
}

void NewNetworkConnector::onDestroy() {
    // A duplicate copy must leave the send hook alone, because the hook belongs to the registered
    // connector.
    if (instance.get() != this) return;
    ServerSendHookBinding::unbind();
    http_.reset();
}

void NewNetworkConnector::start() {
    // Only the registered copy starts up; a second one would run its own lookup and open its own
    // connection.
    if (instance.get() != this) return;
    deviceId = DeviceFacts::current().uniqueIdentifier;
    bindControls();
    SetProgressBar(10, ConnectingCaption);
    // Both watchdogs only report and stop nothing. This one counts from here, so its five seconds
    // cover the address lookup as well as the connecting; OnConnected() sets the flag it looks at.
    startRoutine(watchdog(5, [this] { return !connectedBoolForGA; }, "Connect took more than {0} seconds!"));
    // Leaving the loading scene is what counts as success here, whichever step of the road was
    // slow.
    startRoutine(watchdog(20, [] { return activeScene() == Utility::loadingSceneName; },
                          "Loading took more than {0} seconds!"));
    // Comes after the device identifier is set, since the login requests that follow from the
    // lookup send it.
    startRoutine(TryToGetServerIp());
}

void NewNetworkConnector::update() {
    // The service does not exist until the lookup has settled on an address. The handlers run
    // inside this call, so none of them may reset or replace networkService: that would destroy
    // the object whose Service() is still running.
    if (networkService) networkService->Service();
}

// The parameters are taken by value because the routine outlives the call that starts it;
// references would dangle after the first wait.
platform::Routine NewNetworkConnector::watchdog(double seconds, std::function<bool()> failed, std::string text) {
    co_await platform::seconds(seconds);
    if (!failed()) co_return;
    // The text arrives at run time, hence fmt::runtime. With 5 seconds, "Connect took more than
    // {0} seconds!" becomes "Connect took more than 5 seconds!".
    const std::string message = fmt::format(fmt::runtime(text), static_cast<int>(seconds));
    if (auto* a = analytics()) a->sendCriticalEvent(message);
    else platform::Log::warning(message);
}

// Runs once per run, guarded by tryConnectIsSent in the lookup. Later reconnects reuse this same
// service object, so the subscriptions made here stay in force and must not be repeated.
void NewNetworkConnector::initNetworkService(const std::string& h, std::uint16_t p) {
    networkService = std::make_unique<Holmgate::NewNetworkService>(h, p);
    // Kept apart from host and port, which a late lookup answer can still change;
    // reconnectToLatestAddress() compares the two pairs.
    connectionHost_ = h;
    connectionPort_ = p;
    auto& s = *networkService;
    s.OnConnected.subscribe(this, &NewNetworkConnector::OnConnected);
    s.OnConnectionFailed.subscribe(this, &NewNetworkConnector::OnConnectionFailed);
    s.OnDisconnected.subscribe(this, &NewNetworkConnector::OnDisconnected);
    s.OnVersionCheckDataReady.subscribe(this, &NewNetworkConnector::OnVersionCheckDataReady);
    s.OnAuthenticationReady.subscribe(this, &NewNetworkConnector::OnAuthenticationReady);
    s.OnInitialDataReady.subscribe(this, &NewNetworkConnector::OnInitialDataReady);
    s.OnAuthenticationAsGuestDataReady.subscribe(this, &NewNetworkConnector::OnAuthenticationAsGuestDataReady);
    s.OnAuthenticationAsOldUserDataReady.subscribe(this, &NewNetworkConnector::OnAuthenticationAsOldUserDataReady);
    s.OnRecoverPasswordDataReady.subscribe(this, &NewNetworkConnector::OnRecoverPasswordDataReady);
    s.OnConnectionResumed.subscribe(this, &NewNetworkConnector::OnConnectionResumed);
    s.OnReconnectDataReady.subscribe(this, &NewNetworkConnector::OnReconnectDataReady);
    s.OnForceLogout.subscribe(this, &NewNetworkConnector::OnForceLogout);
    s.OnBackendLog.subscribe(this, &NewNetworkConnector::OnBackendLog);
    // The hook finds the connector through `instance` when it is called, not through a captured
    // pointer. An action handed over while there is no connector is dropped.
    ServerSendHookBinding::bind(s, [](std::function<void()> action) {
        if (instance) instance->doSomeThingAfterConnected(std::move(action));
    });
    // Connecting comes after all subscriptions, so that no event can arrive before its handler is
    // in place.
    s.Connect();
    // Started here because reconnects do not pass through this function; a start on each connect
    // would add a further reporting loop every time.
    startRoutine(playingTime());
}

// --- the login road ---

void NewNetworkConnector::OnConnected() {
    // Also called by OnConnectionResumed() when the account has not arrived yet, so everything
    // here must bear being run again.
    platform::Log::info("connected");
    networkEvent("connected");
    networkEvent("checkingVersion");
    Utility::printInDebugText("sending version check request");
    SetProgressBar(20, CheckingVersionCaption);
    networkService->SendVersionCheck(Constants::versionCode, GameResourcesHolder::getMarket());
    awaitStep("the version check");
    // Cleared on each pass: after a reconnect the flag may still be true from the previous check
    // and would silence the new watchdog.
    versionCheckBoolForGA = false;
    startRoutine(watchdog(5, [this] { return !versionCheckBoolForGA; }, "Version check took more than {0} seconds!"));
    connectedBoolForGA = true;
}

// Only OK moves on by itself. RECOMMENDED waits for the player to press "not now", and the other
// two panels hold the road. No step is awaited while a panel is open, so the player can take any
// time without the deadline dropping the connection.
void NewNetworkConnector::OnVersionCheckDataReady(const VersionCheckRes& res) {
    stepAnswered();
    networkEvent("versionChecked");
    versionCheckBoolForGA = true;
    switch (res.Status) {
    case VersionStatus::OK:
        SetProgressBar(35, LoggingInCaption);
        Authenticate(true);
        break;
    case VersionStatus::RECOMMENDED:
        Utility::printInDebugText("RECOMMENDED");
        setText(newVersionAvailableText, res.Message);
        setActive(newVersionAvailablePanel, true);
        break;
    case VersionStatus::FORCE_UPDATE:
        Utility::printInDebugText("FORCE_UPDATE");
        setText(forceUpdateText, res.Message);
        setActive(forceUpdatePanel, true);
        break;
    case VersionStatus::UNDER_MAINTENANCE:
        Utility::printInDebugText("UNDER_MAINTENANCE");
        setText(underMaintenanceText, res.Message);
        setActive(underMaintenancePanel, true);
        break;
    default:
        Utility::printInDebugText("Invalid version");
        break;
    }
}

// Logs in with the stored user name and password. True is the full login of the road; false is
// used after a resumed connection once the account is already loaded. The flag goes to the server
// and also picks the step's name for the timeout log.
void NewNetworkConnector::Authenticate(bool sendAuthenticateNotReconnect) {
    const auto username = PlayerPropsManager::getUsername();
    const auto password = PlayerPropsManager::getPassword();
    networkEvent("loggingIn");
    Utility::printInDebugText("Authenticate called");
    const int diameter = getDiameter();
    std::string playerStoredData;
    // An unreadable store must not block the login: the error is logged and empty data is sent
    // instead.
    try {
        playerStoredData = DataPersistanceUtility::getDataFromPlayerPrefs(StorageKeys::playerData);
    } catch (const std::exception& e) {
        platform::Log::error(std::string("Read playerData exception ") + e.what());
        playerStoredData.clear();
    }
    // A desktop has no advertising identifier: the device's identifier stands for it.
    const DeviceFacts& device = DeviceFacts::current();
    // 0 stands for the player when the player data object does not exist.
    const int playerId = PlayerPropsManager::instance ? PlayerPropsManager::instance->player->id : 0;
    networkService->Authenticate(username, password, deviceId, deviceId, device.model, getDeviceName(device.name),
                                 GameResourcesHolder::getMarket(), device.operatingSystem, Constants::versionCode,
                                 diameter, sendAuthenticateNotReconnect, playerId, playerStoredData);
    awaitStep(sendAuthenticateNotReconnect ? "the login" : "the reconnect login");
}

void NewNetworkConnector::OnAuthenticationReady(const AuthenticationRes& res) {
    stepAnswered();
    if (res.Result) {
        // Has an effect only in the menu and gameplay scenes; during loading the call returns at
        // once.
        showOrHideConnectionLostPanel(false);
        networkEvent("loggedIn");
        Utility::printInDebugText("login succeeded");
        // A reply without a name, or with the name already stored, leaves the store as it is.
        if (res.Username && PlayerPropsManager::getUsername() != res.Username) storeUsernameFromServer(res.Username);
        networkEvent("gettingInitialData");
        networkService->SendGetInitialData();
        awaitStep("the initial data");
        SetProgressBar(55, AccountCaption);
    } else {
        // The road pauses here with no step awaited, until the player picks a login or the guest
        // account.
        setActive(loginOrContinueAsGuestPanel, true);
        networkEvent("loginFailed:");
        Utility::printInDebugText("login failed \n");
    }
}

void NewNetworkConnector::OnInitialDataReady(const GetInitialDataRes& res) {
    stepAnswered();
    Utility::printInDebugText("OnInitialDataReady");
    networkEvent("gotInitialData_hasTankData");
    // From now on a resumed connection needs only the reconnect login; before this,
    // OnConnectionResumed() repeats the road from the version check.
    initialDataArrived_ = true;
    if (GameResourcesHolder::instance && res.GameDetails) GameResourcesHolder::instance->setGameDetails(*res.GameDetails);
    if (PlayerPropsManager::instance) {
        Player& player = *PlayerPropsManager::instance->player;
        player.editData(res);
        const auto& prizes = res.TakenSocialPrizes;
        // A missing list counts as no prize taken. Both flags are assigned on every reply, so a
        // prize absent from the new list goes back to false.
        auto taken = [&](SocialType t) { return prizes && std::find(prizes->begin(), prizes->end(), t) != prizes->end(); };
        player.claimedInstagramPrize = taken(SocialType::INSTAGRAM);
        player.claimedTelegramPrize = taken(SocialType::TELEGRAM);
        PlayerPropsManager::instance->fillInGameShells();
    }
    // The same reply can arrive in different scenes: loading goes on to the menu, while an open
    // menu only refreshes what it shows.
    const std::string& scene = activeScene();
    if (scene == Utility::loadingSceneName) {
        Utility::printInDebugText("OnInitialData in loading scene");
        SetProgressBar(85, LoadingCaption);
        // The bar rests at 85% for MenuDelay, two seconds, before the menu scene is loaded.
        invoke(
            [this] {
                platform::SceneManager::loadScene(Utility::menuSceneName);
                SetProgressBar(100, LoadingCaption);
            },
            static_cast<float>(MenuDelay));
    } else if (scene == Utility::menuSceneName) {
        Utility::printInDebugText("OnInitialData in menu scene");
        PlayerPropsManager::updateTextSetters();
        if (auto* menu = ConnectionScreen::of(scene)) menu->refreshAfterInitialData();
    } else if (scene == Utility::gameplaySceneName) {
        Utility::printInDebugText("OnInitialData in gameplay scene");
    }
}

// --- the login panel ---

void NewNetworkConnector::authenticateByUsernameAndPasswordClicked() {
    // The service is created only after the lookup, so a click before that is ignored.
    if (!networkService) return;
    const DeviceFacts& device = DeviceFacts::current();
    networkService->SendAuthenticationAsOldUser(inputText(usernameInput), inputText(passwordInput), deviceId, deviceId,
                                                device.model, getDeviceName(device.name),
                                                GameResourcesHolder::getMarket(), device.operatingSystem,
                                                Constants::versionCode, getDiameter());
    awaitStep("the user name and password login");
}

void NewNetworkConnector::OnAuthenticationAsOldUserDataReady(const AuthenticationAsOldUserRes& res) {
    stepAnswered();
    if (res.Result) {
        // The store is written only on success; a refused login leaves the earlier credentials
        // untouched.
        PlayerPropsManager::setUsername(inputText(usernameInput));
        PlayerPropsManager::setPassword(inputText(passwordInput));
        networkService->SendGetInitialData();
        awaitStep("the initial data");
        setActive(loginPanel, false);
    } else {
        platform::Log::info(res.Message.value_or(""));
        // The login panel stays open behind the result, so the player can try again.
        showSuccessOrFailurePanel(res.Message.value_or(""));
    }
}

void NewNetworkConnector::authenticateAsGuestClicked() {
    if (!networkService) return;
    const DeviceFacts& device = DeviceFacts::current();
    networkService->SendAuthenticationAsGuest(deviceId, deviceId, device.model, getDeviceName(device.name),
                                              GameResourcesHolder::getMarket(), device.operatingSystem,
                                              Constants::versionCode, getDiameter());
    awaitStep("the guest login");
}

void NewNetworkConnector::OnAuthenticationAsGuestDataReady(const AuthenticationAsGuestRes& res) {
    stepAnswered();
    if (res.Result) {
        // The guest types no name, so the server's is stored for the next login. An overlong one
        // is left unstored, yet the road continues with the initial data.
        storeUsernameFromServer(res.Username);
        networkService->SendGetInitialData();
        awaitStep("the initial data");
        setActive(loginOrContinueAsGuestPanel, false);
    } else {
        // The choice panel is hidden only on success, so here it remains for another attempt.
        platform::Log::info(res.Message.value_or(""));
    }
}

void NewNetworkConnector::revocerPassword() {
    // Not a step of the road: no deadline is started, so an unanswered recovery request does not
    // cost the connection.
    if (networkService) networkService->SendRecoverPassword(std::nullopt, inputText(recoverPasswordEmailInput));
}

void NewNetworkConnector::OnRecoverPasswordDataReady(const RecoverPasswordRes& res) {
    // Does not call stepAnswered(), which would cancel the deadline of a login request still in
    // flight.
    showSuccessOrFailurePanel(res.Message.value_or(""));
}

void NewNetworkConnector::showSuccessOrFailurePanel(const std::string& message) {
    // The result panel belongs to the loading scene; in other scenes the message is dropped.
    if (activeScene() != Utility::loadingSceneName) return;
    if (resultText) resultText->setText(message);
    setActive(resultPanel, true);
}

void NewNetworkConnector::updateButtonClicked(const std::string& GAEventName) {
    // The argument is the middle part of the event: "Recommended" gives
    // "Other:Recommended:Update_Popup_clicked".
    if (auto* a = analytics()) a->designEvent("Other:" + GAEventName + ":Update_Popup_clicked");
    const std::string url = GameResourcesHolder::instance ? GameResourcesHolder::instance->appUrl : "";
    platform::Log::infof("Opening the store page {}", url);
    platform::Device::openURL(url);
}

void NewNetworkConnector::notNowClickedInNewVersionAvailable() {
    setActive(newVersionAvailablePanel, false);
    // Takes up the road where OnVersionCheckDataReady() left it for RECOMMENDED.
    Authenticate(true);
}

void NewNetworkConnector::exitButtonClicked() { ApplicationQuit::quit(); }

// --- progress ---

void NewNetworkConnector::SetProgressBar(float percent, const std::string& text) {
    // The bar exists only in the loading scene, so handlers can call this in any scene without
    // checking first.
    if (activeScene() != Utility::loadingSceneName) return;
    platform::Log::infof("{}% {}", static_cast<int>(percent), text);
    // The fill takes a fraction while the label takes whole percent: 35 gives 0.35 and "35%".
    if (progressFill) platform::Tweening::fill(*progressFill, percent / 100.0f, 0.5f);
    if (percentText) percentText->setText(fmt::format("{}%", static_cast<int>(percent)));
    if (progressText) progressText->setText(text);
}

// The result is the square of the diagonal in inches, with no root taken. 1920 x 1080 at 96 dpi is
// 20 by 11.25 inches: 400 + 126.5625 = 526.5625, rounded to 527. A negative density gives 0, like
// a density of 0.
int NewNetworkConnector::getDiameter(int width, int height, float dpi) {
    if (dpi <= 0) return 0;
    const double w = width / static_cast<double>(dpi);
    const double h = height / static_cast<double>(dpi);
    return static_cast<int>(std::lround(w * w + h * h));
}

int NewNetworkConnector::getDiameter() const {
    const DeviceFacts& d = DeviceFacts::current();
    return getDiameter(d.screenWidth, d.screenHeight, d.screenDpi);
}

// Works byte by byte with explicit ranges, so the result does not depend on the locale and every
// byte of a non-ASCII UTF-8 character is dropped. "Ali's PC_2" becomes "Alis PC2"; a name with no
// kept character becomes empty.
std::string NewNetworkConnector::getDeviceName(const std::string& name) {
    std::string out;
    for (char c : name)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-')
            out.push_back(c);
    return out;
}
