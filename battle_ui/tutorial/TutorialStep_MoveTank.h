#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Asks the player to drive the tank; the first frame of a drive completes it.
class TutorialStep_MoveTank : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onPlayerTankMoved() override { fadeOutAndAdvance(); }
};
