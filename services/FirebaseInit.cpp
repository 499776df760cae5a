/*
 * Brings up push messaging and analytics through a replaceable push service, and relays tokens and
 * message links. start() asks for a dependency check, and only an Available result leads to
 * InitializeFirebase() and then InitializeAnalytics(). Tokens and messages then arrive through the
 * handlers set there. The service, the analytics target and the token channel are shared statics,
 * so they can be installed before a component exists.
 */
#include "services/FirebaseInit.h"

#include "data/GameAnalyticsScript.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/device/Device.h"
#include "platform/device/OutsideText.h"
#include "platform/sdk/LocalPushService.h"
#include "services/ExternalLink.h"

#include <fmt/format.h>

#include <exception>

using platform::Log;
using platform::PushService;

platform::Ref<FirebaseInit> FirebaseInit::instance;

namespace {

constexpr const char* signUpMethodProperty = "sign_up_method";
constexpr double minimumSessionSeconds = 10;
constexpr double sessionTimeoutSeconds = 30 * 60;

// Held in a function-local static, so it is built on first use and does not depend on the order in
// which other files' statics are initialised.
std::shared_ptr<PushService>& installedService() {
    static std::shared_ptr<PushService> service = std::make_shared<platform::LocalPushService>();
    return service;
}

std::shared_ptr<platform::AnalyticsService>& installedAnalytics() {
    static std::shared_ptr<platform::AnalyticsService> analytics;
    return analytics;
}

FirebaseInit::TokenChannel& tokenChannel() {
    static FirebaseInit::TokenChannel channel;
    return channel;
}

// Runs `f` on the component when it still lives (SDK completions can outlive it).
template <class F>
auto onLive(FirebaseInit* self, F f) {
    return [ref = platform::Ref<FirebaseInit>(self), f](auto&&... args) {
        if (FirebaseInit* live = ref.get()) f(*live, args...);
    };
}

} // namespace

void FirebaseInit::setPushService(std::shared_ptr<PushService> service) {
    // Null brings back a local service, so pushService() has an object to dereference.
    installedService() = service ? std::move(service) : std::make_shared<platform::LocalPushService>();
}

// The reference lasts only as long as the service stays installed or is owned elsewhere, so fetch
// it again rather than storing it.
PushService& FirebaseInit::pushService() { return *installedService(); }

// InitializeAnalytics() reads this once; a target set after that does not reach the mirror until
// it runs again.
void FirebaseInit::setAnalytics(std::shared_ptr<platform::AnalyticsService> analytics) {
    installedAnalytics() = std::move(analytics);
}

void FirebaseInit::setTokenChannel(TokenChannel channel) { tokenChannel() = std::move(channel); }

void FirebaseInit::awake() { platform::registerLongLived(this, instance); }

void FirebaseInit::start() {
    try {
        pushService().checkAndFixDependencies(onLive(this, [](FirebaseInit& self, PushService::DependencyStatus status) {
            self.dependencyStatus = status;
            // With any other status both initialised flags stay false, so no handlers or mirror
            // are set and onDestroy() has nothing to undo.
            if (status != PushService::DependencyStatus::Available) {
                Log::errorf("Could not resolve all Firebase dependencies: {}", PushService::name(status));
                return;
            }
            self.InitializeFirebase();
            self.InitializeAnalytics();
        }));
    } catch (const std::exception& e) {
        GameAnalyticsScript::reportCritical(std::string("FIrebaseInit ") + e.what());
    } catch (...) {
        GameAnalyticsScript::reportCritical("FIrebaseInit unknown error");
    }
}

// Undoes only what this copy set up. A duplicate that never initialised must not clear the
// handlers or the mirror, which may belong to the registered instance.
void FirebaseInit::onDestroy() {
    if (isFirebaseInitialized) {
        pushService().setMessageHandler({});
        pushService().setTokenHandler({});
    }
    if (firebaseInitialized) GameAnalyticsScript::setMirror(nullptr);
}

void FirebaseInit::InitializeFirebase() {
    PushService& sdk = pushService();
    // Both handlers go in before the subscription, so a message or token that follows it finds a
    // listener.
    sdk.setMessageHandler(onLive(this, [](FirebaseInit& self, const std::string& sender, const platform::PushMessage& m) {
        self.OnMessageReceived(sender, m);
    }));
    sdk.setTokenHandler(onLive(this, [](FirebaseInit& self, const std::string& sender, const std::string& token) {
        self.OnTokenReceived(sender, token);
    }));
    // The completion captures nothing of the component, so it may run after the component is gone.
    sdk.subscribe(topic, [](const platform::SdkTask& task) { LogTaskCompletion(task, "SubscribeAsync"); });
    Log::info("Firebase Messaging Initialized");
    sdk.requestPermission([](const platform::SdkTask& task) { LogTaskCompletion(task, "RequestPermissionAsync"); });
    isFirebaseInitialized = true;
}

void FirebaseInit::InitializeAnalytics() {
    PushService& sdk = pushService();
    Log::info("Enabling data collection.");
    sdk.setAnalyticsCollectionEnabled(true);
    Log::info("Set user properties.");
    sdk.setUserProperty(signUpMethodProperty, "Google");
    sdk.setUserId(platform::Device::uniqueIdentifier());
    sdk.setMinimumSessionDuration(minimumSessionSeconds);
    sdk.setSessionTimeoutDuration(sessionTimeoutSeconds);
    firebaseInitialized = true;
    // The mirror comes last, after collection, user id and session limits are set, so mirrored
    // events do not precede that setup.
    GameAnalyticsScript::setMirror(installedAnalytics());
}

void FirebaseInit::OnTokenReceived(const std::string&, const std::string& token) {
    Log::info("Received Registration Token");
    fbToken = token;
    // One cycle at a time: the pending one sends whatever token is newest when it finds the connection.
    if (tokenCyclePending_) return;
    // A token at 0 s starts the wait and one at 3 s only replaces fbToken, so the try at 5 s sends
    // the second token alone. Without a connection the next try comes at 10 s.
    tokenCyclePending_ = true;
    invoke([this] { SendFirebaseToken(); }, static_cast<float>(tokenRetrySeconds));
}

void FirebaseInit::SendFirebaseToken() {
    const TokenChannel& channel = tokenChannel();
    // An unset isConnected counts as not connected, so the retries go on until a channel is
    // installed and reports a connection.
    if (channel.isConnected && channel.isConnected()) {
        // Cleared before sending, so a token that arrives during send() can start a cycle of its
        // own.
        tokenCyclePending_ = false;
        if (channel.send) channel.send(fbToken);
        return;
    }
    // Already true when a retry led here, but a direct call needs it so that OnTokenReceived()
    // does not start a second cycle beside this one.
    tokenCyclePending_ = true;
    invoke([this] { SendFirebaseToken(); }, static_cast<float>(tokenRetrySeconds));
}

// Reads the service's current setting and writes back its opposite, so two calls restore the first
// value.
void FirebaseInit::ToggleTokenOnInit() {
    PushService& sdk = pushService();
    const bool next = !sdk.tokenRegistrationOnInitEnabled();
    sdk.setTokenRegistrationOnInitEnabled(next);
    Log::info(std::string("Set TokenRegistrationOnInitEnabled to ") + (next ? "True" : "False"));
}

// The sender argument is not used; the log takes the origin from the message itself. Notification
// and channel id are optional and are tested before they are read.
void FirebaseInit::OnMessageReceived(const std::string&, const platform::PushMessage& message) {
    // Every text of a message comes from outside: one log line each, escaped and cut.
    const auto safe = [](const std::string& text) { return platform::OutsideText::escaped(text); };
    Log::info("Received a new message");
    if (message.notification) {
        Log::info("title: " + safe(message.notification->title));
        Log::info("body: " + safe(message.notification->body));
        if (message.notification->androidChannelId) {
            Log::info("android channel_id: " + safe(*message.notification->androidChannelId));
        }
    }
    if (!message.from.empty()) Log::info("from: " + safe(message.from));
    if (!message.link.empty()) Log::info("link: " + safe(message.link));
    if (!message.data.empty()) {
        Log::info("data:");
        for (const auto& [key, value] : message.data) {
            Log::info("  " + safe(key) + ": " + safe(value));
            // The raw value goes to ExternalLink, which applies its default https-only rule and
            // reports a refusal; escaping is for the log lines only. The message's own link field
            // is logged but not opened here.
            if (key == "open_url" || key == "open_url_google") ExternalLink::open(value);
        }
    }
}

// True only for a completed task. A task still running returns false without a log line, unlike a
// cancelled or failed one.
bool FirebaseInit::LogTaskCompletion(const platform::SdkTask& task, const std::string& operation) {
    using Status = platform::SdkTask::Status;
    switch (task.status) {
    case Status::Canceled:
        Log::info(operation + " canceled.");
        return false;
    case Status::Faulted:
        Log::info(operation + " encounted an error.");
        for (const auto& failure : task.failures) {
            // The code prefix is left out when the failure carries no messaging error, so the line
            // holds its text alone.
            const std::string code = failure.messagingError ? fmt::format("Error.{0}: ", *failure.messagingError) : "";
            Log::info(code + failure.text);
        }
        return false;
    case Status::Completed:
        Log::info(operation + " completed");
        return true;
    case Status::Running:
        return false;
    }
    // Reached only by a status value outside the listed cases.
    return false;
}
