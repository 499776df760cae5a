#pragma once

#include "battle_ui/tutorial/AbsTutorialStep.h"

// Asks for the selected-shell button; its press (which opens the picker) completes it.
class TutorialStep_ShellSelectionButton : public AbsTutorialStep {
public:
    void onStepStarted() override { begin(true, true); }
    void onShellsButtonClicked() override { fadeOutAndAdvance(); }
};
