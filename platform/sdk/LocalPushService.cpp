#include "platform/sdk/LocalPushService.h"

#include "platform/core/Engine.h"
#include "platform/sdk/JsonLines.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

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
    record("token", nlohmann::json::object()); // the token itself is never written down
    if (tokenHandler_) {
        const TokenHandler handler = tokenHandler_;
        handler(sender, token);
    }
}

void LocalPushService::deliverMessage(const PushMessage& message, const std::string& sender) {
    record("message", {{"from", message.from}});
    if (messageHandler_) {
        const MessageHandler handler = messageHandler_;
        handler(sender, message);
    }
}

} // namespace platform
