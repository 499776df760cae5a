#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/sdk/LocalNotifications.h"
#include "services/LocalNotificationModel.h"

#include <memory>
#include <string>
#include <vector>

// Keeps the pending reminders (at most one per type, in memory only) and hands them to the device's
// notification plug-in when the app goes to the background, with the two come-back reminders; when
// the app returns, everything scheduled is cancelled. Nothing is scheduled while the player's
// notification setting is off. Times are the device's local time.
// Long-lived: the first copy registers itself as `instance`; later copies destroy themselves.
class LocalNotificationManager : public platform::Component {
public:
    static constexpr int notShowingUp24NotifId = 24;
    static constexpr int notShowingUp48NotifId = 48;

    static platform::Ref<LocalNotificationManager> instance;
    // The device's plug-in; until set, one that only logs.
    static void setPlugin(std::shared_ptr<platform::LocalNotifications> plugin);
    static platform::LocalNotifications& plugin();

    std::vector<LocalNotificationModel> savedNotifications;

    // Keep one reminder of the type, the earliest pending time winning.
    void setUpgradeNotif(platform::DateTime dateTimeToNotify);
    void setChestNotif(platform::DateTime readyDateTime);
    // Replaces any daily-reward reminder.
    void setDailyRewardNotif(platform::DateTime readyDateTime);
    // Removes the saved reminders of the type whose time equals the given one to the second.
    void cancelNotificationBecauseOfSkippingTime(LocalNotificationType type, platform::DateTime dateTimeToReach);
    void cancelAllNotifications();

protected:
    void awake() override;
    void onApplicationPause(bool paused) override;

private:
    void keepEarliest(LocalNotificationType type, const std::string& body, platform::DateTime time);
    void scheduleLocalNotification(int id, platform::TimeSpan delay, const std::string& header, const std::string& body);
};
