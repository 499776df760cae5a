#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Shows how to aim by dragging, the pointer on the player's tank; the first aim change completes it.
class TutorialStep_InputsTutorial : public AbsTutorialStep {
public:
    bool aimed = false;

    void onStepStarted() override;
    void onInputsChanged(float power, float angle) override;
};
