#pragma once

#include "platform/sdk/LocalNotifications.h"

#include <string>
#include <vector>

namespace platform {

// The desktop's notification plug-in: shows nothing, keeps what is scheduled, and writes each call
// to the log and as a JSON line to notifications.jsonl in its folder.
class LoggedLocalNotifications final : public LocalNotifications {
public:
    static constexpr const char* FileName = "notifications.jsonl";

    explicit LoggedLocalNotifications(std::string logFolder = {});

    void schedule(const NotificationRequest& request) override;
    void cancelAll() override;

    // What is scheduled now, in the order it was asked for.
    const std::vector<NotificationRequest>& scheduled() const { return scheduled_; }

private:
    std::string logFolder_;
    std::vector<NotificationRequest> scheduled_;
};

} // namespace platform
