#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

// The battle tutorial's sequencer: in the first tutorial battle it runs the first phase's steps one at
// a time, forwarding the game's events to the current step, which completes itself; in any other
// battle it runs the empty list. The stored tutorial phase records the progress across runs.
// Per scene: each new copy takes over `instance`.
class TutorialManager : public platform::Component {
public:
    static platform::Ref<TutorialManager> instance;
    using Steps = std::vector<std::shared_ptr<AbsTutorialStep>>;

    static constexpr const char* firstPhaseStepsAsset = "Tutorial/firstPhaseSteps";
    static constexpr const char* emptyStepsAsset = "Tutorial/emptySteps";
    // Seconds from the scene's start to the first step.
    static constexpr float startDelay = 2;
    // The phase whose battle is the first tutorial battle, and the one in which the nickname step runs.
    static constexpr int firstPhase = 1;
    static constexpr int nicknamePhase = 3;

    Steps firstPhaseSteps;
    Steps emptySteps;
    Steps currentPhasesteps;
    int currentStep = 0;

    // The battle scene's sequencer with the step lists of the assets.
    static TutorialManager* build();

    // Forwarders to the current step; each does nothing when the list is used up.
    void shootClicked();
    void playerTankMoved();
    void shellSelectionButtonClicked();
    void shellSelected();
    void inputsChanged(float power, float angle);
    void aimedCorrectly();
    void playerShotEnded();
    void enemyShotEnded();
    void enemyDied();
    void buttonClicked();

    // The stored phase (1 when none is stored) and its end.
    static int getTutorialPhase();
    static void tutorialPhaseCompleted();
    // Called by the current step when it is done.
    void increaseCurrentStep();
    bool getLockInput() const;
    bool isShootLocked() const;
    // Starts the current step (one that waits to be started from outside), only in the nickname phase.
    void showChooseNicknameStep();

    // The current step, null when the list is used up.
    AbsTutorialStep* current() const;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    platform::Routine startFirstStep();
};
