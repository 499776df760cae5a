#pragma once

#include "menu/ArmoryPanel.h"
#include "net/ConnectionScreen.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class GameObject;
class Canvas;
} // namespace platform

// The menu scene's controller: here its top canvas, the connection-lost panel, the armory screen and the
// tutorial's black panel, as the connection driver and the hand-over reach them.
// Per scene: each new copy takes over `instance` when its scene starts.
class UIManagerMenu : public platform::Component, public ConnectionScreen {
public:
    static platform::Ref<UIManagerMenu> instance;
    // The tutorial phase of every player above level 0.
    static constexpr int afterTutorialPhase = 3;

    platform::Ref<platform::GameObject> connectionLostPanel;
    platform::Ref<platform::Canvas> canvasTop;
    platform::Ref<ArmoryPanel> armoryPanelScript;
    platform::Ref<platform::GameObject> blackPanelForTutorial;

    // Refreshes the battle-mode buttons from the configuration and the player's level.
    void setModesButtonState();
    int modesRefreshCount() const { return modesRefreshCount_; }

    void showConnectionLostPanel(bool show) override;
    platform::Transform* topCanvas() override;
    void refreshAfterInitialData() override;

protected:
    void start() override;
    void onDestroy() override;

private:
    int modesRefreshCount_ = 0;
};
