#pragma once

#include "platform/sdk/SdkTask.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A push message as the messaging SDK hands it over.
struct PushMessage {
    struct Notification {
        std::string title;
        std::string body;
        std::optional<std::string> androidChannelId; // set when it carries Android parameters
    };

    std::string from;
    std::optional<Notification> notification;
    std::string link;
    std::vector<std::pair<std::string, std::string>> data; // in the message's order
};

// The second analytics service's SDK, which also delivers push messages. Every completion and event
// is delivered on the main thread. Calls may throw std::exception.
class PushService {
public:
    enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                                  UnavailablePermission, UnavailableUpdaterequired, UnavailableUpdating,
                                  UnavailableOther };

    using TokenHandler = std::function<void(const std::string& sender, const std::string& token)>;
    using MessageHandler = std::function<void(const std::string& sender, const PushMessage& message)>;

    virtual ~PushService() = default;

    // Checks (and where it can, fixes) what the SDK needs on this device.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;

    // Messaging. One handler of each kind; setting an empty one detaches it.
    virtual void setTokenHandler(TokenHandler handler) = 0;
    virtual void setMessageHandler(MessageHandler handler) = 0;
    virtual void subscribe(const std::string& topic, SdkCompletion done) = 0;
    virtual void requestPermission(SdkCompletion done) = 0;
    virtual bool tokenRegistrationOnInitEnabled() const = 0;
    virtual void setTokenRegistrationOnInitEnabled(bool enabled) = 0;

    // Analytics.
    virtual void setAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void setUserId(const std::string& id) = 0;
    virtual void setMinimumSessionDuration(double seconds) = 0;
    virtual void setSessionTimeoutDuration(double seconds) = 0;

    static const char* name(DependencyStatus status);
};

} // namespace platform
