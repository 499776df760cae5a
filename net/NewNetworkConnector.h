#pragma once

#include "net/NewNetworkService.h"
#include "net/ServerErrorMessageBox.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/http/HttpClient.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class GameObject;
class Image;
class InputField;
class Text;
class Transform;
} // namespace platform

// The loading scene's driver that brings the client online and keeps it online for the run: it finds the
// server's address, creates the one network service, connects, checks the version, logs in, loads the
// account and the configuration into the data layer, opens the menu, and from then on pumps the network
// every frame, reconnects after a loss, handles a forced logout and reports the playing time.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class NewNetworkConnector : public platform::Component {
public:
    // The run's settings, from the command line.
    struct Settings {
        std::string stateUrl = DefaultStateUrl;    // the server state endpoint
        std::string defaultHost = DefaultServerHost; // the built-in server address
        std::uint16_t defaultPort = DefaultServerPort;
        // A step of the login road (the version check, the login chain, the initial data, a login-panel
        // request) that the server leaves unanswered this long counts as a lost connection.
        double loginStepTimeout = DefaultLoginStepTimeout;
    };
    static constexpr double DefaultLoginStepTimeout = 30;
    static constexpr const char* DefaultStateUrl = "http://127.0.0.1:2021/state";
    static constexpr const char* DefaultServerHost = "127.0.0.1";
    static constexpr std::uint16_t DefaultServerPort = 2020;
    static Settings& settings();

    // The waits of the road, in seconds.
    static constexpr double LookupWait = 5;
    static constexpr double MenuDelay = 2;
    static constexpr double ReconnectDelay = 1;
    static constexpr double RetryDelay = 3;
    static constexpr int ConnectionTimeoutMs = 5000;
    // The longest user name from the server that the store takes; a longer one is not stored.
    static constexpr std::size_t MaxUsernameBytes = 256;

    static platform::Ref<NewNetworkConnector> instance;

    std::unique_ptr<Holmgate::NewNetworkService> networkService;
    std::string host;
    std::uint16_t port = 0;

    // The loading scene's screen (set by the scene; they end with it).
    std::function<platform::GameObject*(platform::Transform& parent)> forceLogoutPanel;
    platform::Ref<platform::GameObject> underMaintenancePanel, newVersionAvailablePanel, forceUpdatePanel;
    platform::Ref<platform::Text> underMaintenanceText, newVersionAvailableText, forceUpdateText;
    platform::Ref<platform::InputField> usernameInput, passwordInput;
    platform::Ref<platform::GameObject> loginOrContinueAsGuestPanel;
    platform::Ref<platform::InputField> recoverPasswordEmailInput;
    platform::Ref<platform::GameObject> resultPanel;
    platform::Ref<platform::Text> resultText;
    platform::Ref<platform::GameObject> loginPanel;
    platform::Ref<platform::Image> progressFill;
    platform::Ref<platform::Text> percentText, progressText;
    platform::Ref<ServerErrorMessageBox> messageBox;

    bool isLoadingTimeSent = false;
    bool isOnForceLogout = false;
    std::string deviceId;
    bool connectedBoolForGA = false;
    bool versionCheckBoolForGA = false;
    bool isUnderMaintenance = false;
    bool tryConnectIsSent = false;

    // Runs `onConnected` once on the main thread as soon as the session is up: at once if it is.
    void doSomeThingAfterConnected(std::function<void()> onConnected);
    void showOrHideConnectionLostPanel(bool show);

    // The loading scene's controls.
    void authenticateByUsernameAndPasswordClicked();
    void authenticateAsGuestClicked();
    void revocerPassword();
    void updateButtonClicked(const std::string& GAEventName);
    void notNowClickedInNewVersionAvailable();
    void exitButtonClicked();

    // The address lookup (its own routines) and the start of the run's connection.
    platform::Routine TryToGetServerIp();
    platform::Routine SendGetIpRequest();
    void CheckAndSendTryConnect();
    void initNetworkService(const std::string& host, std::uint16_t port);

    void Authenticate(bool sendAuthenticateNotReconnect);
    // round((w/d)² + (h/d)²); 0 for a density of 0.
    static int getDiameter(int width, int height, float dpi);
    int getDiameter() const;
    // Keeps ASCII letters, digits, spaces and hyphens.
    static std::string getDeviceName(const std::string& name);
    void SetProgressBar(float percent, const std::string& text);

    // The progress captions.
    static constexpr const char* ConnectingCaption = "اتصال به سرور";
    static constexpr const char* CheckingVersionCaption = "بررسی نسخه";
    static constexpr const char* LoggingInCaption = "ورود به بازی";
    static constexpr const char* AccountCaption = "دریافت اطلاعات حساب";
    static constexpr const char* LoadingCaption = "درحال بارگذاری";
    static constexpr const char* ForceLogoutText = "به دلایل امنیتی نیاز است بازی را ببندید و مجددا باز کنید.";

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void startConnection();
    void bindControls();

    // Network events, all on the main thread inside networkService->Service().
    void OnConnected();
    void OnConnectionFailed();
    void OnDisconnected();
    void OnConnectionResumed();
    void OnVersionCheckDataReady(const common::duneforge::VersionCheckRes& res);
    void OnAuthenticationReady(const common::duneforge::AuthenticationRes& res);
    void OnInitialDataReady(const common::duneforge::GetInitialDataRes& res);
    void OnAuthenticationAsGuestDataReady(const common::duneforge::AuthenticationAsGuestRes& res);
    void OnAuthenticationAsOldUserDataReady(const common::duneforge::AuthenticationAsOldUserRes& res);
    void OnRecoverPasswordDataReady(const common::duneforge::RecoverPasswordRes& res);
    void OnReconnectDataReady(const common::duneforge::ReconnectRes& res);
    void OnForceLogout(const common::duneforge::ForceLogout& event);
    void OnBackendLog(const common::duneforge::BackendLog& event);

    void startLogin();
    // The login road's step in flight: its deadline starts now; `stepAnswered` ends it.
    void awaitStep(const char* step);
    void stepAnswered();
    platform::Routine stepDeadline(int step, std::string name);
    // Stores the user name that a login reply carries, if it is of a plausible length.
    static void storeUsernameFromServer(const std::optional<std::string>& username);
    void showSuccessOrFailurePanel(const std::string& message);
    void reconnectToLatestAddress();
    platform::Routine watchdog(double seconds, std::function<bool()> failed, std::string text);
    platform::Routine playingTime();
    platform::Routine whenConnected(std::function<void()> action);

    std::unique_ptr<platform::HttpClient> http_;
    // The address the current connection was built with.
    std::string connectionHost_;
    std::uint16_t connectionPort_ = 0;
    bool initialDataArrived_ = false;
    // The login road's step waiting for its answer (0: none), and the last one given out.
    int awaitedStep_ = 0;
    int lastStep_ = 0;
};
