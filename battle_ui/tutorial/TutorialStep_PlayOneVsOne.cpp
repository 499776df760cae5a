/*
 * Runs as a hint of MenuTutorialManager, which lends the canvas for the panel and is told the
 * hint's names when it completes.
 */
#include "battle_ui/tutorial/TutorialStep_PlayOneVsOne.h"

#include "battle_ui/MenuTutorialManager.h"
#include "screens/MenuHub.h"

void TutorialStep_PlayOneVsOne::onStepStarted() {
    const MenuHub* menu = MenuHub::current();
    // Leaving before `begin` opens no panel and does not mark the hint as seen.
    if (!menu || menu->isMatchMakingPanelShown()) return;
    begin(true, false);
}

void TutorialStep_PlayOneVsOne::onPanelOkClicked() {
    if (createdPanel) fadeOutAndAdvance();
}

platform::Transform* TutorialStep_PlayOneVsOne::panelParent() const {
    MenuTutorialManager* hints = MenuTutorialManager::instance.get();
    return hints ? hints->menuCanvas() : nullptr;
}

void TutorialStep_PlayOneVsOne::completed() {
    if (MenuTutorialManager* hints = MenuTutorialManager::instance.get()) hints->stepPassed(stepName, stepNameForSaving);
}
