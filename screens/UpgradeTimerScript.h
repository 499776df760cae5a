#pragma once

#include "platform/core/Component.h"
#include "platform/core/DateTime.h"

#include <functional>
#include <string>

// A count-down label to a UTC time: every frame while `updateTimer` holds it shows the time left
// (whole days with `onlyDay`, total hours with `noDayCompletedTime`, else days and the time of day);
// at the end it shows "00:00", stops, and runs `actionOnFinished` once.
class UpgradeTimerScript : public platform::Component {
public:
    static constexpr const char* FinishedText = "00:00";

    platform::DateTime dateTimeToReach;
    bool updateTimer = false;
    std::function<void()> actionOnFinished;
    bool onlyDay = false;
    bool noDayCompletedTime = false;

    void startTimer(platform::DateTime reach, std::function<void()> action, bool onlyDay, bool noDayCompletedTime);
    void stopTimer() { updateTimer = false; }

    // The label's text for the time left.
    static std::string remainingText(platform::TimeSpan left, bool onlyDay, bool noDayCompletedTime);

protected:
    void update() override;
};
