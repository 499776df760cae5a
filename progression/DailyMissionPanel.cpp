/*
 * Looks up the panel's parts by path and keeps them as references for the manager to copy.
 * bindLayout can be reached from awake or from the manager, whichever comes first, and the work is
 * done on the first call.
 */
#include "progression/DailyMissionPanel.h"

#include "progression/DailyMissionChestOpeningPanel.h"
#include "screens/PanelParts.h"
#include "screens/UpgradeTimerScript.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void DailyMissionPanel::awake() { bindLayout(); }

void DailyMissionPanel::bindLayout() {
    if (bound_) return;
    // Without this flag a second call would repeat the lookups and register the close button's
    // listener again.
    bound_ = true;
    platform::GameObject& root = gameObject();
    missionPrefab = PanelParts::node(root, "Templates/Mission");
    contentParent = PanelParts::node(root, "Frame/List/Viewport/Content");
    if (platform::GameObject* timer = PanelParts::node(root, "Frame/Timer/Time")) {
        timerText = timer->getComponent<UpgradeTimerScript>();
        // Adds the countdown component when the layout's time label has none, so the manager has a
        // timer to start.
        if (!timerText) timerText = timer->addComponent<UpgradeTimerScript>();
    }
    counterText = PanelParts::text(root, "Frame/Counter/Text");
    chestLocked = PanelParts::node(root, "Frame/FinalChest/Locked");
    chestActive = PanelParts::node(root, "Frame/FinalChest/Active");
    chestReceived = PanelParts::node(root, "Frame/FinalChest/Received");
    // The opening screen: in the panel, or beside it.
    platform::GameObject* opening = PanelParts::node(root, "ChestOpeningPanel");
    if (!opening && transform().parent()) opening = PanelParts::node(transform().parent()->gameObject(), "ChestOpeningPanel");
    // Stays empty if neither place has it.
    if (opening) ChestOpeningPanel = opening->getComponent<DailyMissionChestOpeningPanel>();
    PanelParts::onClick(root, "Frame/CloseButton", [self = platform::Ref<DailyMissionPanel>(this)] {
        if (self) self->gameObject().setActive(false);
    });
}
