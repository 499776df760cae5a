#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

// Puts its panel on the scene's back stack while the panel is shown, so the back key can close it.
class PanelBackScript : public platform::Component {
public:
    // While true and on top of the stack, the back key does nothing.
    bool dontDoAnythingOnbackPressed = false;
    // The back key hides the panel.
    bool disableOnBackPressed = true;
    // Run when the back key closes this panel.
    platform::UiEvent<> onCloseEvents;

    void setDontDoAnythingOnbackPressed(bool f) { dontDoAnythingOnbackPressed = f; }

protected:
    void onEnable() override;
    void onDisable() override;
};
