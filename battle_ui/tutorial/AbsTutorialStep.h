#pragma once

#include "platform/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// One instruction of the tutorial: a data asset (assets/Tutorial/*.json) of a class derived from this
// one, with a panel layout and flags that decide which battle controls show and which inputs are
// locked while it is current. The sequencer forwards the game's events to the current step's hooks;
// the step class decides which event completes it. Run-time fields are set again each time the step
// starts, so one asset may run in many battles.
class AbsTutorialStep : public std::enable_shared_from_this<AbsTutorialStep> {
public:
    virtual ~AbsTutorialStep() = default;

    int id = 0;
    // Sent with the analytics tutorial event when the step completes.
    std::string stepName;
    // Menu hints: the sealed preference flag that marks the hint as seen.
    std::string stepNameForSaving;
    // The panel's layout path ("Screens/Tutorial/Welcome"); empty for a step without a panel.
    std::string panelPrefab;
    bool lockInput = false;
    bool lockShoot = false;
    bool showShootButton = false;
    bool showShellSelectionButton = false;
    bool showMoveButton = false;
    bool hideAimingHelpers = false;
    bool isLastStepOnPhase = false;
    bool doNotCallOnStepStarted = false;
    // The copy of the panel the step has shown.
    platform::Ref<platform::GameObject> createdPanel;

    // Hooks, all empty here.
    virtual void onStepStarted() {}
    virtual void onPanelOkClicked() {}
    virtual void onShootClicked() {}
    virtual void onPlayerTankMoved() {}
    virtual void onShellsButtonClicked() {}
    virtual void onShellSelected() {}
    virtual void onInputsChanged(float /*power*/, float /*angle*/) {}
    virtual void onAimedCorrectly() {}
    virtual void onPlayerShotEnded() {}
    virtual void onEnemyShotEnded() {}
    virtual void onEnemyDied() {}
    virtual void onButtonClicked() {}

    // A copy of the panel under the screen's main canvas at (0, 0); its OK button ("tutorialPanelOk")
    // calls onPanelOkClicked. A panel whose layout is missing is logged and left out: the step still
    // completes on its event.
    void instantiatePanel();
    // Fades the panel's spotlight and speech box out and runs `onFadeOutEnded` once, when they are
    // done; at once when there is no panel or it holds neither.
    void fadeOutPanel(std::function<void()> onFadeOutEnded);
    // Shows the battle controls this step asks for and hides the others.
    void setButtonsState();

    // The class's own fields from its asset (the shared fields are read by the step list).
    virtual void readOwnFields(const nlohmann::json& /*asset*/) {}

    // Whether the step has begun to complete since it last started.
    bool isCompleting() const { return completing_; }
    // Whether the step set the controls' state when it last started (the HUD keeps it while it is current).
    bool setsButtonsState() const { return setsButtonsState_; }

    // The operation the panels' OK buttons run.
    static constexpr const char* panelOkAction = "tutorialPanelOk";

protected:
    // The parent of the panel: the battle HUD's main canvas.
    virtual platform::Transform* panelParent() const;
    // Start of a run: the completion guard is cleared, then the panel (when asked and the step has
    // one) and the controls' state (when asked).
    void begin(bool panel, bool buttonsState);
    // "fade, advance": the panel fades out, then the tutorial moves on and the panel is destroyed.
    // Only the first call of a run counts.
    void fadeOutAndAdvance();
    // The tutorial moves on at once (the panel, if any, is destroyed after). Only the first call counts.
    void advanceAtOnce();
    // What completing does once the fade is over; by default the sequencer's next step.
    virtual void completed();
    void destroyPanel();

private:
    bool claimCompletion();
    bool completing_ = false;
    bool setsButtonsState_ = false;
};
