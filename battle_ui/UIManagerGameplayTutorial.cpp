// The HUD's side of the tutorial: the battle's events go to the sequencer, and in a tutorial battle
// every aiming dot watches for the enemy's weak spot.
#include "battle_ui/UIManagerGameplay.h"

#include "battle/AimingAids.h"
#include "battle/GameplayManager.h"
#include "battle/Trajectory.h"
#include "battle_ui/tutorial/TutorialDotScript.h"
#include "battle_ui/tutorial/TutorialManager.h"

#include "platform/core/GameObject.h"

namespace {

TutorialManager* tutorial() { return TutorialManager::instance.get(); }

} // namespace

void UIManagerGameplay::playerTankMoved() {
    if (TutorialManager* t = tutorial()) t->playerTankMoved();
}

bool UIManagerGameplay::tutorialLocksInput() const {
    const TutorialManager* t = tutorial();
    return t && t->getLockInput();
}

void UIManagerGameplay::inputsChanged(float power, float angle) {
    if (TutorialManager* t = tutorial()) t->inputsChanged(power, angle);
}

void UIManagerGameplay::enemyShotEnded() {
    if (TutorialManager* t = tutorial()) t->enemyShotEnded();
}

void UIManagerGameplay::playerShotEnded() {
    if (TutorialManager* t = tutorial()) t->playerShotEnded();
}

void UIManagerGameplay::enemyDied() {
    if (TutorialManager* t = tutorial()) t->enemyDied();
}

void UIManagerGameplay::watchTutorialDots() {
    if (!GameplayManager::instance || !GameplayManager::instance->isTutorial) return;
    Trajectory* dots = controls ? controls->aids.trajectory.get() : nullptr;
    if (!dots) return;
    // The tutorial's dots reach far enough to be laid on the enemy.
    dots->makeDots(tutorialDotsNumber);
    dots->setDotsNumber(tutorialDotsNumber, tutorialDotsSpacing);
    const auto& list = dots->dotsList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i] || list[i]->getComponent<TutorialDotScript>()) continue;
        auto* script = list[i]->addComponent<TutorialDotScript>();
        if (i + 1 < list.size()) script->next = list[i + 1];
    }
}

void UIManagerGameplay::keepTutorialControls() {
    const TutorialManager* t = tutorial();
    if (AbsTutorialStep* step = t ? t->current() : nullptr; step && step->setsButtonsState()) step->setButtonsState();
}
