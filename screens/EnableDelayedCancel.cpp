#include "screens/EnableDelayedCancel.h"

#include "platform/core/GameObject.h"

void EnableDelayedCancel::onEnable() {
    if (go) go->setActive(false);
    invoke([this] { Activate(); }, delay);
}

void EnableDelayedCancel::Activate() {
    if (go) go->setActive(true);
}
