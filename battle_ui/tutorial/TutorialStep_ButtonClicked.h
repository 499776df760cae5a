#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Waits for the tap on the result screen's level-up chest.
class TutorialStep_ButtonClicked : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(false, false); }
    void onButtonClicked() override { advanceAtOnce(); }
};
