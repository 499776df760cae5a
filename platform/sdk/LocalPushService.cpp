#include "platform/sdk/LocalPushService.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/JsonLines.h"
#include "platform/store/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

namespace platform {

const char* PushService::name(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

LocalPushService::LocalPushService(std::string logFolder) : logFolder_(std::move(logFolder)) {}

void LocalPushService::record(const char* event, nlohmann::json fields) {
    fields["event"] = event;
    appendJsonLine(logFolder_, FileName, fields);
}

void LocalPushService::later(std::function<void()> action) {
    if (Engine::exists()) {
        Engine::current().mainThread().post(std::move(action));
    } else {
        action();
    }
}

void LocalPushService::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
    record("checkDependencies", nlohmann::json::object());
    if (script.checkError) throw std::runtime_error(*script.checkError);
    const DependencyStatus status = script.dependencies;
    later([done = std::move(done), status] {
        if (done) done(status);
    });
}

void LocalPushService::setTokenHandler(TokenHandler handler) {
    tokenHandler_ = std::move(handler);
    if (!tokenHandler_) return;
    for (auto& [sender, token] : std::exchange(waitingTokens_, {}))
        later([this, sender, token] { deliverToken(token, sender); });
    if (!tokenOnInit_ || !script.startToken || startTokenGiven_) return;
    startTokenGiven_ = true;
    later([this, token = *script.startToken] { deliverToken(token); });
}

void LocalPushService::setMessageHandler(MessageHandler handler) {
    messageHandler_ = std::move(handler);
    if (!messageHandler_) return;
    for (auto& [sender, message] : std::exchange(waitingMessages_, {}))
        later([this, sender, message] { deliverMessage(message, sender); });
}

void LocalPushService::subscribe(const std::string& topic, SdkCompletion done) {
    record("subscribe", {{"topic", topic}});
    later([done = std::move(done), result = script.subscribeResult] {
        if (done) done(result);
    });
}

void LocalPushService::requestPermission(SdkCompletion done) {
    record("requestPermission", nlohmann::json::object());
    later([done = std::move(done), result = script.permissionResult] {
        if (done) done(result);
    });
}

void LocalPushService::setTokenRegistrationOnInitEnabled(bool enabled) {
    tokenOnInit_ = enabled;
    record("tokenRegistrationOnInit", {{"enabled", enabled}});
}

void LocalPushService::setAnalyticsCollectionEnabled(bool enabled) {
    record("analyticsCollection", {{"enabled", enabled}});
}

void LocalPushService::setUserProperty(const std::string& name, const std::string& value) {
    record("userProperty", {{"name", name}, {"value", value}});
}

void LocalPushService::setUserId(const std::string& id) { record("userId", {{"id", id}}); }

void LocalPushService::setMinimumSessionDuration(double seconds) {
    record("minimumSessionDuration", {{"seconds", seconds}});
}

void LocalPushService::setSessionTimeoutDuration(double seconds) {
    record("sessionTimeout", {{"seconds", seconds}});
}

void LocalPushService::deliverToken(const std::string& token, const std::string& sender) {
    if (!tokenHandler_) {
        waitingTokens_.emplace_back(sender, token);
        return;
    }
    record("token", nlohmann::json::object()); // the token itself is never written down
    const TokenHandler handler = tokenHandler_;
    handler(sender, token);
}

namespace {

std::string text(const nlohmann::ordered_json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + key + "\" is not a text");
    return it->get<std::string>();
}

PushMessage parseMessage(const nlohmann::ordered_json& j) {
    PushMessage m;
    m.from = text(j, "from");
    m.link = text(j, "link");
    if (const auto n = j.find("notification"); n != j.end() && n->is_object()) {
        PushMessage::Notification note{text(*n, "title"), text(*n, "body"), std::nullopt};
        if (n->contains("channelId")) note.androidChannelId = text(*n, "channelId");
        m.notification = std::move(note);
    }
    if (const auto d = j.find("data"); d != j.end()) {
        if (!d->is_object()) throw std::runtime_error("\"data\" is not an object");
        for (const auto& [key, value] : d->items()) {
            if (!value.is_string()) throw std::runtime_error("data value of \"" + key + "\" is not a text");
            m.data.emplace_back(key, value.get<std::string>());
        }
    }
    return m;
}

} // namespace

int LocalPushService::pollInbox() {
    namespace fs = std::filesystem;
    if (logFolder_.empty()) return 0;
    const fs::path inbox = fs::path(logFolder_) / InboxFolderName;
    std::error_code ec;
    if (!fs::is_directory(inbox, ec)) return 0;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(inbox, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int delivered = 0;
    for (const fs::path& file : files) {
        const auto contents = AtomicFile::read(file.string());
        fs::remove(file, ec);
        try {
            if (!contents) throw std::runtime_error("cannot be read");
            const auto j = nlohmann::ordered_json::parse(*contents);
            if (!j.is_object()) throw std::runtime_error("not a JSON object");
            if (j.contains("token")) {
                deliverToken(text(j, "token"));
            } else {
                deliverMessage(parseMessage(j));
            }
            ++delivered;
        } catch (const std::exception& e) {
            Log::errorf("Push inbox file {} refused: {}", file.filename().string(), e.what());
            if (contents) AtomicFile::write(file.string() + ".bad", *contents);
        }
    }
    return delivered;
}

void LocalPushService::deliverMessage(const PushMessage& message, const std::string& sender) {
    if (!messageHandler_) {
        waitingMessages_.emplace_back(sender, message);
        return;
    }
    record("message", {{"from", message.from}});
    const MessageHandler handler = messageHandler_;
    handler(sender, message);
}

} // namespace platform
