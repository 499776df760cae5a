#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Sets the controls and waits for the battle to be won.
class TutorialStep_WaitForEnemyDie : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(false, true); }
    void onEnemyDied() override { advanceAtOnce(); }
};
