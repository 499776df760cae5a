#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Waits through the enemy's turn; the turn coming back to the player completes it.
class TutorialStep_WaitForEnemyShotEnd : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onEnemyShotEnded() override { fadeOutAndAdvance(); }
};
