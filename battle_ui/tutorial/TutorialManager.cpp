/*
 * Sequences the tutorial: it picks a list of steps by the saved phase, starts the first one after
 * a delay and forwards battle events to whichever step is current. A step decides itself when it
 * is done and comes back through increaseCurrentStep, which reports it and starts the next.
 * currentStep is the shared state behind all of this; once it passes the end of the list, current
 * returns null, so events are dropped and the input locks are released.
 */
#include "battle_ui/tutorial/TutorialManager.h"

#include "battle_ui/tutorial/TutorialStepList.h"
#include "data/GameAnalyticsScript.h"
#include "data/StorageKeys.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"
#include "platform/store/PreferenceStore.h"

platform::Ref<TutorialManager> TutorialManager::instance;

TutorialManager* TutorialManager::build() {
    auto* manager = platform::GameObject::create("TutorialManager")->addComponent<TutorialManager>();
    // start takes its steps from one of these two lists, so both have to be filled before it runs.
    manager->firstPhaseSteps = TutorialStepList::load(firstPhaseStepsAsset, TutorialStepList::Check::FirstPhase);
    manager->emptySteps = TutorialStepList::load(emptyStepsAsset, TutorialStepList::Check::Plain);
    return manager;
}

void TutorialManager::awake() { platform::registerSceneInstance(this, instance); }

void TutorialManager::onDestroy() {
    // Clears the shared instance only if it is still this object, so a manager that has since
    // taken its place stays registered.
    if (instance.get() == this) instance.reset();
}

// The list is chosen once, here. A phase completed later changes the saved number but not the
// steps of the running battle.
void TutorialManager::start() {
    if (getTutorialPhase() == firstPhase) {
        if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->tutorialEvent("01_TutorialStarted");
        currentPhasesteps = firstPhaseSteps;
    } else {
        currentPhasesteps = emptySteps;
    }
    startRoutine(startFirstStep());
}

platform::Routine TutorialManager::startFirstStep() {
    co_await platform::seconds(startDelay);
    // The first step starts even when it waits to be started from outside.
    if (AbsTutorialStep* step = current()) step->onStepStarted();
}

// Null before the first index, past the last step or with an empty list; callers rely on this
// instead of checking the range themselves.
AbsTutorialStep* TutorialManager::current() const {
    if (currentStep < 0 || currentStep >= static_cast<int>(currentPhasesteps.size())) return nullptr;
    return currentPhasesteps[static_cast<size_t>(currentStep)].get();
}

int TutorialManager::getTutorialPhase() {
    return platform::PreferenceStore::current().getInt(StorageKeys::currentTutorialPhase,
                                                       StorageKeys::currentTutorialPhaseDefault);
}

void TutorialManager::tutorialPhaseCompleted() {
    platform::PreferenceStore::current().setInt(StorageKeys::currentTutorialPhase, getTutorialPhase() + 1);
}

// The index moves before the next step starts, so a step that completes inside its own
// onStepStarted advances from the right place. With three steps, finishing index 2 leaves
// currentStep at 3 and no current step.
void TutorialManager::increaseCurrentStep() {
    AbsTutorialStep* step = current();
    if (!step) return;
    if (step->isLastStepOnPhase) tutorialPhaseCompleted();
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->tutorialEvent(step->stepName);
    ++currentStep;
    // A step with doNotCallOnStepStarted becomes current all the same: its locks apply and it
    // receives events, but its start has to be triggered from elsewhere.
    if (AbsTutorialStep* next = current(); next && !next->doNotCallOnStepStarted) next->onStepStarted();
}

bool TutorialManager::getLockInput() const {
    const AbsTutorialStep* step = current();
    return step && step->lockInput;
}

bool TutorialManager::isShootLocked() const {
    const AbsTutorialStep* step = current();
    return step && step->lockShoot;
}

// Starts the current step from outside, without looking at doNotCallOnStepStarted, and only while
// the saved phase is the nickname one.
void TutorialManager::showChooseNicknameStep() {
    if (getTutorialPhase() != nicknamePhase) return;
    if (AbsTutorialStep* step = current()) step->onStepStarted();
}

// As in the forwarders below, the step is looked up at the moment of the event. Its hook may
// complete it and move currentStep on, so the next event can reach a different step.
void TutorialManager::shootClicked() {
    if (AbsTutorialStep* step = current()) step->onShootClicked();
}
void TutorialManager::playerTankMoved() {
    if (AbsTutorialStep* step = current()) step->onPlayerTankMoved();
}
void TutorialManager::shellSelectionButtonClicked() {
    if (AbsTutorialStep* step = current()) step->onShellsButtonClicked();
}
void TutorialManager::shellSelected() {
    if (AbsTutorialStep* step = current()) step->onShellSelected();
}
void TutorialManager::inputsChanged(float power, float angle) {
    if (AbsTutorialStep* step = current()) step->onInputsChanged(power, angle);
}
// Arrives on every physics step while a dot touches the weak spot, so a step's hook must cope with
// being called repeatedly.
void TutorialManager::aimedCorrectly() {
    if (AbsTutorialStep* step = current()) step->onAimedCorrectly();
}
void TutorialManager::playerShotEnded() {
    if (AbsTutorialStep* step = current()) step->onPlayerShotEnded();
}
void TutorialManager::enemyShotEnded() {
    if (AbsTutorialStep* step = current()) step->onEnemyShotEnded();
}
void TutorialManager::enemyDied() {
    if (AbsTutorialStep* step = current()) step->onEnemyDied();
}
void TutorialManager::buttonClicked() {
    if (AbsTutorialStep* step = current()) step->onButtonClicked();
}
