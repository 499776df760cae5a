/*
 * Forwards a tap on the back area to the drop-down button, while one flag decides whether taps
 * count.
 */
#include "services/SettingsPanelBackScript.h"

#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "services/Setting_Panel_Opener.h"

// Applies the flag to the graphic, so the area starts in step with it.
void SettingsPanelBackScript::awake() { setColliderEnabled(colliderEnabled_); }

void SettingsPanelBackScript::setColliderEnabled(bool enabled) {
    colliderEnabled_ = enabled;
    // Touches fall through to the menu while it is off.
    if (auto* graphic = getComponent<platform::Graphic>()) graphic->raycastTarget = enabled;
}

void SettingsPanelBackScript::onPointerClick(const platform::PointerEventData&) {
    if (!colliderEnabled_ || !settingPanelOpener) return;
    // Going through the button runs whatever is bound to its click; without a button the opener is
    // toggled directly.
    if (auto* button = settingPanelOpener->getComponent<platform::Button>()) {
        button->onClick.invoke();
    } else {
        settingPanelOpener->openPanel();
    }
}
