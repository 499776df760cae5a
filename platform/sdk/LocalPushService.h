#pragma once

#include "platform/sdk/PushService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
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
    // "data": {"key": "value", ...}}. Only regular files named *.json are taken (links and other
    // entries are left alone), each once it has stayed unchanged for `settleSeconds`; so a writer
    // writes under another name and renames the whole file into place. Files are delivered in name
    // order and removed; a file that is refused (not such JSON, or too big) is renamed with ".bad".
    static constexpr const char* InboxFolderName = "push-inbox";
    static constexpr const char* RefusedSuffix = ".bad";

    // What one poll of the inbox handles at most.
    struct InboxLimits {
        int files = 10;
        size_t fileBytes = 64 * 1024; // a bigger file is refused unread
        size_t pollBytes = 256 * 1024;
        double settleSeconds = 1.0;
    };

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

    // Delivers what waits in the inbox folder at game time `now`; returns how many files were delivered.
    int pollInbox(double now);

    bool hasTokenHandler() const { return static_cast<bool>(tokenHandler_); }
    bool hasMessageHandler() const { return static_cast<bool>(messageHandler_); }

    Script script;
    InboxLimits inboxLimits;

private:
    // What a poll saw of an inbox file: a change of any of it starts its settling time again.
    struct SeenFile {
        std::uintmax_t size = 0;
        long long modified = 0;
        std::uintmax_t inode = 0;
        double since = 0;
        bool skipped = false; // not a regular file; said once
    };

    enum class Taken { Delivered, Refused, Changed };
    // Reads, delivers and removes one settled file, or renames it refused; Changed when it was not
    // the file the poll saw (it changed under the poll) and waits for a later poll.
    Taken takeInboxFile(const std::string& path, const std::string& name, const SeenFile& seen, size_t& bytesLeft);
    void refuseInboxFile(const std::string& path, const std::string& name, const std::string& why);

    void record(const char* event, nlohmann::json fields);
    void later(std::function<void()> action);

    std::string logFolder_;
    TokenHandler tokenHandler_;
    MessageHandler messageHandler_;
    bool tokenOnInit_ = true;
    bool startTokenGiven_ = false;
    std::vector<std::pair<std::string, std::string>> waitingTokens_;   // sender, token
    std::vector<std::pair<std::string, PushMessage>> waitingMessages_; // sender, message
    std::map<std::string, SeenFile> inbox_;                             // by file name
};

} // namespace platform
