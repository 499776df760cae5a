/*
 * Hides the control on enable and schedules its return, dropping any earlier schedule.
 */
#include "screens/EnableDelayedCancel.h"

void EnableDelayedCancel::Activate() {
    if (go) go->setActive(true);
}

void EnableDelayedCancel::onEnable() {
    if (go) go->setActive(false);
    stopRoutine(pending_);
    pending_ = invoke([this] { Activate(); }, delay);
}
