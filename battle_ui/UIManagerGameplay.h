#pragma once

#include "battle/BattleControls.h"
#include "battle/GameplayHud.h"
#include "net/ConnectionScreen.h"
#include "screens/BattleHub.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Canvas;
class GameObject;
class Text;
} // namespace platform

// The battle scene's screen controller: here its top canvas, the wifi icon and the connection-lost panel,
// as the connection driver reaches them, and of the battle's screen the turn timer. Per scene: each new copy takes over `instance` when its scene
// starts.
class UIManagerGameplay : public platform::Component, public ConnectionScreen, public GameplayHud, public BattleHub {
public:
    static platform::Ref<UIManagerGameplay> instance;
    static constexpr const char* layout = "Screens/Gameplay";

    // The battle scene's HUD: the controller and its canvas, built from the layout and bound by name.
    static UIManagerGameplay* build();

    platform::Ref<platform::GameObject> connectionErrorWifiIcon;
    platform::Ref<platform::GameObject> connectionLostPanel;
    // The HUD's canvas; the battle reaches it through mainCanvas().
    platform::Ref<platform::Canvas> hudCanvas;
    platform::Ref<platform::Text> turnTimerText;
    // Its text label is the first child of its first child.
    platform::Ref<platform::GameObject> failurePanel;
    platform::Ref<platform::GameObject> areYouSureToQuitGamePanel;
    // The move and fire buttons and the aiming aids; the down panel's calls go to them.
    platform::Ref<BattleControls> controls;

    void showConnectionLostPanel(bool show) override;
    void showConnectionErrorIcon() override;
    platform::Transform* topCanvas() override;
    platform::Transform* mainCanvas() override;

    // The seconds left, whole, rounded up.
    void setTurnTimerText(float seconds) override;

    void setDownPanelButtonsState(Turn turn) override;
    void setDownPanelButtonsStateToLocked() override;
    bool areMoveAndShootButtonsLocked() const override;
    void showOrHideAimingHelpers(bool show) override;
    void setMoveTankButtonsEvents(TankController& player) override;
    bool isMatchResultPanelActive() const override;
    void openMatchResultPanel(const ResultPanelData& data) override;

    void showFailurePanel(const std::string& message) override;
    void showAreYouSureToQuitGamePanel() override;
    // The quit panel's confirm button: the resignation goes to the server and the menu loads at once.
    void iResign();

protected:
    void start() override;
    void onDestroy() override;
};
