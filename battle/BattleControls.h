#pragma once

#include "battle/AimingAids.h"
#include "battle/GameplayHud.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
} // namespace platform
class TankController;

// The battle's own controls for playing with a mouse or a finger: the move buttons (held to drive),
// the fire button and the aiming aids, shown at the player's turn and locked otherwise; a drag
// anywhere else aims. It answers the battle's screen calls that these controls need and leaves the
// rest to their defaults. Made with the battle scene, before the tanks start.
class BattleControls : public platform::Component, public GameplayHud {
public:
    static constexpr const char* layout = "Screens/BattleControls";

    AimingAids aids;
    platform::Ref<platform::Button> leftButton;
    platform::Ref<platform::Button> rightButton;
    platform::Ref<platform::Button> shootButton;
    platform::Ref<platform::Text> resultText;

    // The fire button: the shot goes to the server, and the controls lock until the next turn.
    void shootButtonPressed();

    void setDownPanelButtonsState(Turn turn) override;
    void setDownPanelButtonsStateToLocked() override;
    bool areMoveAndShootButtonsLocked() const override;
    void showOrHideAimingHelpers(bool show) override;
    void setMoveTankButtonsEvents(TankController& player) override;
    bool isMatchResultPanelActive() const override { return resultShown_; }
    void openMatchResultPanel(const ResultPanelData& data) override;

protected:
    void awake() override;

private:
    void press(int state);
    void setButtons(bool playerTurn);
    platform::Ref<TankController> player_;
    bool resultShown_ = false;
};
