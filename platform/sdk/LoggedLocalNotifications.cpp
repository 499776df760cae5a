/*
 * Keeps the list of scheduled notifications in memory and mirrors each change to the log and to a
 * JSON line. No timer runs here: an entry stays listed past its delay until its id is scheduled
 * again or everything is cancelled.
 */
#include "platform/sdk/LoggedLocalNotifications.h"

#include "platform/core/Log.h"
#include "platform/sdk/JsonLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform {

LoggedLocalNotifications::LoggedLocalNotifications(std::string logFolder) : logFolder_(std::move(logFolder)) {}

void LoggedLocalNotifications::schedule(const NotificationRequest& r) {
    // A new notification of an id replaces the one scheduled under it.
    std::erase_if(scheduled_, [&](const NotificationRequest& s) { return s.id == r.id; });
    // A replaced id moves to the end: scheduling 1, 2 and then 1 again leaves 2, 1.
    scheduled_.push_back(r);
    Log::infof("Notification {} scheduled in {:.0f} s", r.id, r.delaySeconds);
    const auto& c = r.smallIconColour;
    // Written as an array in the order red, green, blue, alpha.
    appendJsonLine(logFolder_, FileName,
                   {{"event", "schedule"},
                    {"id", r.id},
                    {"delaySeconds", r.delaySeconds},
                    {"title", r.title},
                    {"message", r.message},
                    {"sound", r.sound},
                    {"vibrate", r.vibrate},
                    {"lights", r.lights},
                    {"smallIcon", r.smallIcon},
                    {"smallIconColour", {c.r, c.g, c.b, c.a}},
                    {"largeIcon", r.largeIcon},
                    {"ticker", r.ticker}});
}

void LoggedLocalNotifications::cancelAll() {
    scheduled_.clear();
    Log::info("Notifications cancelled");
    appendJsonLine(logFolder_, FileName, {{"event", "cancelAll"}});
}

} // namespace platform
