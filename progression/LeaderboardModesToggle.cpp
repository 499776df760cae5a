/*
 * Reads the toggle's state on each update instead of listening for changes; without a Toggle the
 * scale is 1.
 */
#include "progression/LeaderboardModesToggle.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Toggle.h"

void LeaderboardModesToggle::update() {
    const auto* toggle = gameObject().getComponent<platform::Toggle>();
    const float s = toggle && toggle->isOn() ? onScale : 1.0f;
    transform().setLocalScale({s, s});
}
