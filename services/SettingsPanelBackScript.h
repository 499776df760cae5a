#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

class Setting_Panel_Opener;

// The touch area behind the open settings drop-down: a tap there presses the drop-down button, which
// closes it. It takes touches only while its collider is on (the menu switches it with the drop-down).
class SettingsPanelBackScript : public platform::Component, public platform::PointerHandler {
public:
    platform::Ref<Setting_Panel_Opener> settingPanelOpener;

    void setColliderEnabled(bool enabled);
    bool colliderEnabled() const { return colliderEnabled_; }

    bool acceptsPress() const override { return colliderEnabled_; }
    void onPointerClick(const platform::PointerEventData& e) override;

protected:
    void awake() override;

private:
    bool colliderEnabled_ = false;
};
