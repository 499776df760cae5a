#include "screens/OpeningWatchdog.h"

#include "data/GameAnalyticsScript.h"

#include <fmt/format.h>

void OpeningWatchdog::restart(platform::Component& host) {
    stop();
    host_ = &host;
    handle_ = host.startRoutine(watch());
}

void OpeningWatchdog::stop() {
    if (platform::Component* host = host_.get()) host->stopRoutine(handle_);
    host_.reset();
    handle_ = {};
}

std::string OpeningWatchdog::message() const {
    return fmt::format(fmt::runtime(text_), static_cast<long long>(seconds_));
}

platform::Routine OpeningWatchdog::watch() {
    // The text is read before the wait: the watchdog object may be gone by then, the routine is not.
    const std::string text = message();
    co_await platform::seconds(seconds_);
    GameAnalyticsScript::reportCritical(text);
}
