#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/PushService.h"

#include <functional>
#include <memory>
#include <string>

// Starts the second analytics service, which also brings push messages: checks that its SDK can run,
// subscribes to the push topic, asks for the notification permission, switches its analytics on and
// then turns on the analytics mirror. Each push token goes to the game server once the connection is
// up; links that push messages carry are opened.
// Long-lived: the first copy registers itself as `instance`; later copies destroy their object.
class FirebaseInit : public platform::Component {
public:
    static constexpr double tokenRetrySeconds = 5.0;

    // How a token reaches the game server.
    struct TokenChannel {
        std::function<bool()> isConnected;
        std::function<void(const std::string& token)> send;
    };

    static platform::Ref<FirebaseInit> instance;
    // The SDK; until set, a local one that logs to no file.
    static void setPushService(std::shared_ptr<platform::PushService> service);
    static platform::PushService& pushService();
    // Where the named events are mirrored once the service is up.
    static void setAnalytics(std::shared_ptr<platform::AnalyticsService> analytics);
    static void setTokenChannel(TokenChannel channel);

    platform::PushService::DependencyStatus dependencyStatus = platform::PushService::DependencyStatus::UnavailableOther;
    bool isFirebaseInitialized = false;
    std::string topic = "duneforge";
    bool firebaseInitialized = false;
    std::string fbToken;

    void InitializeFirebase();
    void InitializeAnalytics();
    void OnTokenReceived(const std::string& sender, const std::string& token);
    void OnMessageReceived(const std::string& sender, const platform::PushMessage& message);
    // Sends the newest token when connected, else tries again later.
    void SendFirebaseToken();
    void ToggleTokenOnInit();
    static bool LogTaskCompletion(const platform::SdkTask& task, const std::string& operation);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    bool tokenCyclePending_ = false;
};
