/*
 * Opens the panel, borrows TutorialStep_Welcome's pointer placement, and uses `aimed` so that
 * later aim changes do not complete it again.
 */
#include "battle_ui/tutorial/TutorialStep_InputsTutorial.h"

#include "battle_ui/tutorial/TutorialStep_Welcome.h"

void TutorialStep_InputsTutorial::onStepStarted() {
    aimed = false;
    begin(true, true);
    TutorialStep_Welcome::pointAt(createdPanel.get(), TutorialHoleTarget::PLAYER);
}

void TutorialStep_InputsTutorial::onInputsChanged(float, float) {
    if (aimed) return;
    aimed = true;
    fadeOutAndAdvance();
}
