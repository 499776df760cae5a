#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Waits while the player's shot flies; the turn passing to the other side completes it.
class TutorialStep_WaitForPlayerShotEnd : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onPlayerShotEnded() override { fadeOutAndAdvance(); }
};
