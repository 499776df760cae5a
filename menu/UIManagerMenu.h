#pragma once

#include "menu/ArmoryPanel.h"
#include "net/ConnectionScreen.h"
#include "screens/MenuHub.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Canvas;
} // namespace platform

// The menu scene's controller: here its top canvas, the connection-lost panel, the armory screen and the
// tutorial's black panel, as the connection driver and the hand-over reach them.
// Per scene: each new copy takes over `instance` when its scene starts.
class UIManagerMenu : public platform::Component, public ConnectionScreen, public MenuHub {
public:
    static platform::Ref<UIManagerMenu> instance;
    // The tutorial phase of every player above level 0.
    static constexpr int afterTutorialPhase = 3;

    platform::Ref<platform::GameObject> connectionLostPanel;
    platform::Ref<platform::Canvas> canvasTop;
    platform::Ref<ArmoryPanel> armoryPanelScript;
    platform::Ref<platform::GameObject> blackPanelForTutorial;
    platform::Ref<platform::GameObject> loadingPanel;
    // Their text label is the first child of their first child.
    platform::Ref<platform::GameObject> successPanel;
    platform::Ref<platform::GameObject> failurePanel;
    platform::Ref<platform::GameObject> areYouSureToExitPanel;
    // The settings drop-down of the top bar.
    bool dropdownPanelDown = false;
    platform::Ref<platform::Button> openDropdownButton;

    // Refreshes the battle-mode buttons from the configuration and the player's level.
    void setModesButtonState();
    int modesRefreshCount() const { return modesRefreshCount_; }

    void showConnectionLostPanel(bool show) override;
    platform::Transform* topCanvas() override;
    void refreshAfterInitialData() override;

    void showOrHideLoading(bool show) override;
    void showSuccessOrFailurePanel(bool success, const std::string& message) override;
    void OkInPurchaseSuccededPanel() override {}
    bool isDropdownPanelDown() const override { return dropdownPanelDown; }
    void pressOpenDropdownButton() override;
    void showAreYouSureToExitPanel() override;
    // The drop-down button: flips whether the drop-down is down.
    void dropdownClicked() { dropdownPanelDown = !dropdownPanelDown; }
    // Quits the application.
    void exitGameClicked();

protected:
    void start() override;
    void onDestroy() override;

private:
    int modesRefreshCount_ = 0;
};
