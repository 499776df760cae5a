/*
 * Picks the menu hint that suits the player's level and remembers which hints are done. build
 * loads both hints, showMenuTutorials starts those whose level range fits and whose flag is unset,
 * and the OK handlers pass the press on to the hint. stepPassed writes the flag that the next
 * showMenuTutorials reads.
 */
#include "battle_ui/MenuTutorialManager.h"

#include "battle_ui/tutorial/AbsTutorialStep.h"
#include "battle_ui/tutorial/TutorialStepList.h"
#include "data/DataPersistanceUtility.h"
#include "data/GameAnalyticsScript.h"
#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Singleton.h"

platform::Ref<MenuTutorialManager> MenuTutorialManager::instance;

MenuTutorialManager* MenuTutorialManager::build() {
    auto* hints = platform::GameObject::create("MenuTutorialManager")->addComponent<MenuTutorialManager>();
    hints->playOneVsOne = TutorialStepList::loadHint(playOneVsOneAsset);
    hints->useArmory = TutorialStepList::loadHint(useArmoryAsset);
    return hints;
}

void MenuTutorialManager::awake() { platform::registerSceneInstance(this, instance); }

void MenuTutorialManager::onDestroy() {
    // A newer copy may already have taken over, and its reference must survive the old one's
    // destruction.
    if (instance.get() == this) instance.reset();
}

platform::Transform* MenuTutorialManager::menuCanvas() const {
    platform::GameObject* canvas = platform::GameObject::find(menuCanvasName);
    return canvas ? &canvas->transform() : nullptr;
}

void MenuTutorialManager::showMenuTutorials() {
    // Without player data the level counts as 0, which allows the first hint but not the armory
    // one. The ranges don't overlap: level 2 can get only the first, levels 3 to 5 only the
    // second.
    const int level = PlayerPropsManager::instance ? PlayerPropsManager::instance->getPlayerLevel() : 0;
    if (playOneVsOne && level <= lastOneVsOneLevel && !isTutorialStepPassed(playOneVsOne->stepNameForSaving))
        playOneVsOne->onStepStarted();
    if (useArmory && level >= firstArmoryLevel && level <= lastArmoryLevel &&
        !isTutorialStepPassed(useArmory->stepNameForSaving))
        useArmory->onStepStarted();
}

void MenuTutorialManager::playOneVsOneOkClicked() {
    if (playOneVsOne) playOneVsOne->onPanelOkClicked();
}

void MenuTutorialManager::useArmoryOkClicked() {
    if (useArmory) useArmory->onPanelOkClicked();
}

void MenuTutorialManager::stepPassed(const std::string& stepName, const std::string& stepNameForSaving) {
    if (GameAnalyticsScript::instance) GameAnalyticsScript::instance->tutorialEvent(stepName);
    // Checks must use this same saving name; stepName goes only to analytics.
    DataPersistanceUtility::saveDataToPlayerPrefs(true, stepNameForSaving);
}

bool MenuTutorialManager::isTutorialStepPassed(const std::string& stepName) {
    return DataPersistanceUtility::loadDataFromPlayerPrefs<bool>(stepName);
}
