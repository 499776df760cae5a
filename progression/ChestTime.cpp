/*
 * Adds the clock's UTC offset for that moment to the time.
 */
#include "progression/ChestTime.h"

#include "platform/core/Clock.h"
#include "platform/core/Time.h"

platform::DateTime ChestTime::toLocal(platform::DateTime utc) { return utc + platform::Time::clock().utcOffset(utc); }
