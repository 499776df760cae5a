#pragma once

#include "platform/core/DateTime.h"

#include <string>

enum class LocalNotificationType { UPGRADE = 100, CHEST = 200, DAILY_REWARD = 300 };

// One pending reminder; its time is the device's local time.
struct LocalNotificationModel {
    int id = 0;
    LocalNotificationType type = LocalNotificationType::UPGRADE;
    std::string header;
    std::string body;
    platform::DateTime dateTimeToNotify;
};
