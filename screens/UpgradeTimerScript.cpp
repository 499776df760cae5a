/*
 * Polls the UTC clock each frame rather than counting down, so slow or skipped frames cause no
 * drift. startTimer arms it, and update disarms it on reaching the time.
 */
#include "screens/UpgradeTimerScript.h"

#include "data/Utility.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

void UpgradeTimerScript::startTimer(platform::DateTime reach, std::function<void()> action, bool day, bool noDay) {
    dateTimeToReach = reach;
    actionOnFinished = std::move(action);
    onlyDay = day;
    noDayCompletedTime = noDay;
    updateTimer = true;
}

std::string UpgradeTimerScript::remainingText(platform::TimeSpan left, bool day, bool noDay) {
    // onlyDay wins when both flags are set.
    if (day) return Utility::timeSpanToStringOnlyDay(left);
    if (noDay) return Utility::timeSpanToString(left);
    return Utility::timeSpanToStringWithDay(left);
}

void UpgradeTimerScript::update() {
    if (!updateTimer) return;
    // The label is optional: without one the timer still runs and fires its action.
    auto* label = getComponent<platform::Text>();
    const platform::DateTime now = platform::Time::utcNow();
    if (dateTimeToReach > now) {
        if (label) label->setText(remainingText(dateTimeToReach - now, onlyDay, noDayCompletedTime));
        return;
    }
    if (label) label->setText(FinishedText);
    // Cleared before the action runs; clearing it afterwards would cancel a timer that the action
    // had just started.
    updateTimer = false;
    // The action may start the timer again; it runs from a copy so that it can replace itself.
    if (auto action = actionOnFinished) action();
}
