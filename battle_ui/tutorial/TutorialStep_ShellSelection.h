#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Asks the player to pick a shell in the picker; the pick completes it.
class TutorialStep_ShellSelection : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onShellSelected() override { fadeOutAndAdvance(); }
};
