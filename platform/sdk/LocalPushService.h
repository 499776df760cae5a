#pragma once

#include "platform/sdk/PushService.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace platform {

// The desktop's push service: no server, no notifications shown. It answers as scripted, on the
// main thread in the next frame (as the real SDK's completions are brought there), records each call
// in push.jsonl of its folder, and delivers the tokens and messages that a test or a person hands it.
class LocalPushService final : public PushService {
public:
    static constexpr const char* FileName = "push.jsonl";

    struct Script {
        DependencyStatus dependencies = DependencyStatus::Available;
        // When set, the dependency check itself throws std::runtime_error with this text.
        std::optional<std::string> checkError;
        SdkTask subscribeResult = SdkTask::completed();
        SdkTask permissionResult = SdkTask::completed();
        // Handed out once a token handler is attached, while token registration at start is on.
        std::optional<std::string> startToken;
    };

    // A person drives the service by dropping JSON files into this folder of the log folder:
    // {"token": "..."} or a message {"from", "notification": {"title", "body", "channelId"}, "link",
    // "data": {"key": "value", ...}}. Each file is delivered in name order and removed; a file that is
    // not such JSON is logged and renamed with ".bad".
    static constexpr const char* InboxFolderName = "push-inbox";

    explicit LocalPushService(std::string logFolder = {});

    void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void setTokenHandler(TokenHandler handler) override;
    void setMessageHandler(MessageHandler handler) override;
    void subscribe(const std::string& topic, SdkCompletion done) override;
    void requestPermission(SdkCompletion done) override;
    bool tokenRegistrationOnInitEnabled() const override { return tokenOnInit_; }
    void setTokenRegistrationOnInitEnabled(bool enabled) override;
    void setAnalyticsCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void setUserId(const std::string& id) override;
    void setMinimumSessionDuration(double seconds) override;
    void setSessionTimeoutDuration(double seconds) override;

    // A token or a message that arrives now. Without a handler of its kind it waits, like the real
    // SDK's, and goes to the next handler attached (on the main thread, in the next frame).
    void deliverToken(const std::string& token, const std::string& sender = "messaging");
    void deliverMessage(const PushMessage& message, const std::string& sender = "messaging");

    // Delivers what waits in the inbox folder; returns how many files were delivered.
    int pollInbox();

    bool hasTokenHandler() const { return static_cast<bool>(tokenHandler_); }
    bool hasMessageHandler() const { return static_cast<bool>(messageHandler_); }

    Script script;

private:
    void record(const char* event, nlohmann::json fields);
    void later(std::function<void()> action);

    std::string logFolder_;
    TokenHandler tokenHandler_;
    MessageHandler messageHandler_;
    bool tokenOnInit_ = true;
    bool startTokenGiven_ = false;
    std::vector<std::pair<std::string, std::string>> waitingTokens_;   // sender, token
    std::vector<std::pair<std::string, PushMessage>> waitingMessages_; // sender, message
};

} // namespace platform
