#pragma once

#include <string>

namespace platform {

// One notification for the device to show later.
struct NotificationRequest {
    struct Colour {
        float r = 0, g = 0, b = 0, a = 1;
        bool operator==(const Colour&) const = default;
    };

    int id = 0;
    double delaySeconds = 0;
    std::string title;
    std::string message;
    bool sound = true;
    bool vibrate = false;
    bool lights = true;
    std::string smallIcon;
    Colour smallIconColour;
    std::string largeIcon;
    std::string ticker;

    bool operator==(const NotificationRequest&) const = default;
};

// The device's local-notification plug-in: schedule one notification by id, cancel all.
class LocalNotifications {
public:
    // The plug-in's own bell icon, for the small icon.
    static constexpr const char* bellIcon = "notify_icon_small";

    virtual ~LocalNotifications() = default;
    virtual void schedule(const NotificationRequest& request) = 0;
    virtual void cancelAll() = 0;
};

} // namespace platform
