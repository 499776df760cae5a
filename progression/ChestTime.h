#pragma once

#include "platform/core/DateTime.h"

// The device's local time of a server UTC time, as the reminders take it.
class ChestTime {
public:
    static platform::DateTime toLocal(platform::DateTime utc);
};
