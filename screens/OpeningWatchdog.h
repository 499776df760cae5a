#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

// Reports a stall to analytics: once started on a screen, it sends the critical event `text` (its "{0}"
// the whole seconds) after `seconds`, unless stopped first or the screen ends. It never closes anything.
class OpeningWatchdog {
public:
    static constexpr double DefaultSeconds = 15;

    explicit OpeningWatchdog(std::string text, double seconds = DefaultSeconds)
        : text_(std::move(text)), seconds_(seconds) {}

    // Stops a running watch and starts a new one on `host`.
    void restart(platform::Component& host);
    void stop();
    // The event's text.
    std::string message() const;

private:
    platform::Routine watch();

    std::string text_;
    double seconds_;
    platform::Ref<platform::Component> host_;
    platform::RoutineHandle handle_;
};
