/*
 * Collects reminders while the app runs and turns them into device notifications when it pauses.
 * The setters change only the saved list; onApplicationPause() converts each future time into a
 * delay and passes it to the plug-in. On return the plug-in is cleared but the list stays, so the
 * next pause schedules again from the same list.
 */
#include "services/LocalNotificationManager.h"

#include "data/GameResourcesHolder.h"
#include "data/StorageKeys.h"
#include "data/Utility.h"
#include "platform/core/Log.h"
#include "platform/core/Singleton.h"
#include "platform/core/Time.h"
#include "platform/sdk/LoggedLocalNotifications.h"
#include "platform/store/PreferenceStore.h"
#include "services/SettingManager.h"

#include <fmt/format.h>

#include <algorithm>

using platform::DateTime;
using platform::TimeSpan;

platform::Ref<LocalNotificationManager> LocalNotificationManager::instance;

namespace {

std::shared_ptr<platform::LocalNotifications>& installedPlugin() {
    static std::shared_ptr<platform::LocalNotifications> plugin = std::make_shared<platform::LoggedLocalNotifications>();
    return plugin;
}

bool notificationsOn() {
    // Before the setting manager exists the stored preference decides, with its default when
    // nothing is stored.
    if (SettingManager::instance) return SettingManager::instance->getNotif();
    return platform::PreferenceStore::current().getInt(StorageKeys::notif, StorageKeys::notifDefault) != 0;
}

// The reminder texts of the current configuration (its defaults before one arrives).
const GameDetails& texts() {
    // One lasting default object, so a reference can be returned when no configuration holder
    // exists.
    static const GameDetails defaults;
    return GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails : defaults;
}

std::string timeText(DateTime t) {
    const auto c = t.civil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

} // namespace

void LocalNotificationManager::setPlugin(std::shared_ptr<platform::LocalNotifications> plugin) {
    // Null brings back the logging plug-in, so plugin() has an object to dereference.
    installedPlugin() = plugin ? std::move(plugin) : std::make_shared<platform::LoggedLocalNotifications>();
}

platform::LocalNotifications& LocalNotificationManager::plugin() { return *installedPlugin(); }

void LocalNotificationManager::awake() { platform::registerLongLived(this, instance); }

// With 14:00 saved and now 12:00, a new 15:00 is dropped and a new 13:00 replaces it. A saved time
// that has already passed gives way to any new one, even a later one.
void LocalNotificationManager::keepEarliest(LocalNotificationType type, const std::string& body, DateTime time) {
    const DateTime now = platform::Time::localNow();
    auto saved = std::find_if(savedNotifications.begin(), savedNotifications.end(),
                              [type](const LocalNotificationModel& m) { return m.type == type; });
    if (saved != savedNotifications.end()) {
        if (saved->dateTimeToNotify > now && time >= saved->dateTimeToNotify) return;
        // Removing the old entry before adding the new one keeps the list at one reminder of this
        // type.
        savedNotifications.erase(saved);
    }
    // The type's number doubles as the notification id: 100, 200 or 300, apart from the come-back
    // ids 24 and 48. The body is fixed now, so a later configuration does not change a saved
    // reminder.
    savedNotifications.push_back({static_cast<int>(type), type, "", body, time});
}

void LocalNotificationManager::setUpgradeNotif(DateTime dateTimeToNotify) {
    keepEarliest(LocalNotificationType::UPGRADE, texts().upgradeIsReadyBody, dateTimeToNotify);
}

void LocalNotificationManager::setChestNotif(DateTime readyDateTime) {
    keepEarliest(LocalNotificationType::CHEST, texts().chestIsReadyBody, readyDateTime);
}

// The newest time wins here even when it is later than the saved one, unlike keepEarliest().
void LocalNotificationManager::setDailyRewardNotif(DateTime readyDateTime) {
    std::erase_if(savedNotifications,
                  [](const LocalNotificationModel& m) { return m.type == LocalNotificationType::DAILY_REWARD; });
    const auto type = LocalNotificationType::DAILY_REWARD;
    savedNotifications.push_back(
        {static_cast<int>(type), type, "", texts().dailyRewardIsReadyBody, readyDateTime});
}

void LocalNotificationManager::cancelNotificationBecauseOfSkippingTime(LocalNotificationType type,
                                                                       DateTime dateTimeToReach) {
    // Matching the time as well as the type spares a reminder that belongs to a different moment.
    std::erase_if(savedNotifications, [&](const LocalNotificationModel& m) {
        return m.type == type && Utility::EqualsUpToSeconds(m.dateTimeToNotify, dateTimeToReach);
    });
}

// Clears the plug-in only; saved reminders remain and are scheduled at the next pause.
void LocalNotificationManager::cancelAllNotifications() { plugin().cancelAll(); }

void LocalNotificationManager::scheduleLocalNotification(int id, TimeSpan delay, const std::string& header,
                                                         const std::string& body) {
    // Checked when scheduling, not when saving, so a reminder saved while the setting is off still
    // goes out if it is on at the next pause.
    if (!notificationsOn()) return;
    platform::NotificationRequest r;
    r.id = id;
    r.delaySeconds = delay.totalSeconds();
    // An empty title or message is replaced by a single space, so the plug-in gets no empty text.
    r.title = header.empty() ? " " : header;
    r.message = body.empty() ? " " : body;
    r.sound = true;
    r.vibrate = false;
    r.lights = true;
    r.smallIcon = platform::LocalNotifications::bellIcon;
    r.smallIconColour = {0, 0.5f, 0, 1};
    r.largeIcon = "app_icon";
    r.ticker = "";
    plugin().schedule(r);
}

void LocalNotificationManager::onApplicationPause(bool paused) {
    if (!paused) {
        platform::Log::info("application resumed");
        plugin().cancelAll();
        return;
    }
    const DateTime now = platform::Time::localNow();
    for (const LocalNotificationModel& m : savedNotifications) {
        // A time equal to now counts as passed, so the delays below are above zero. Passed entries
        // stay in the list until a setter or a cancel removes them.
        if (m.dateTimeToNotify <= now) {
            platform::Log::info("timed out: " + timeText(m.dateTimeToNotify));
        } else {
            scheduleLocalNotification(m.id, m.dateTimeToNotify - now, m.header, m.body);
        }
    }
    // The two come-back reminders do not depend on the saved list, and their texts are read at
    // each pause.
    scheduleLocalNotification(notShowingUp24NotifId, TimeSpan::fromParts(0, 24, 0, 0), "", texts().notShowingUp1Body);
    scheduleLocalNotification(notShowingUp48NotifId, TimeSpan::fromParts(0, 48, 0, 0), "", texts().notShowingUp2Body);
}
