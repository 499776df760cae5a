#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Asks the player to fire; the shoot press completes it.
class TutorialStep_Shoot : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onShootClicked() override { fadeOutAndAdvance(); }
};
