#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Text;
} // namespace platform
class DailyMissionChestOpeningPanel;
class UpgradeTimerScript;

// The daily missions' panel: the references the mission manager draws into, found by name under the
// panel's root (the final chest's opening screen may stand beside the panel; see the missions layout). It has no behaviour beyond its close button.
class DailyMissionPanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> missionPrefab, contentParent;
    platform::Ref<UpgradeTimerScript> timerText;
    platform::Ref<platform::Text> counterText;
    platform::Ref<platform::GameObject> chestLocked, chestActive, chestReceived;
    platform::Ref<DailyMissionChestOpeningPanel> ChestOpeningPanel;

    // Finds the parts; safe to call again (the manager binds a panel that has not been shown yet).
    void bindLayout();

protected:
    void awake() override;

private:
    bool bound_ = false;
};
