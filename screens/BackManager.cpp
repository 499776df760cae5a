/*
 * Keeps a stack of weak panel references and turns each unclaimed back press into one action. The
 * drop-down is tried first, then the top panel, then the scene's leave question, and each step
 * that applies ends the handling.
 */
#include "screens/BackManager.h"

#include "screens/BattleHub.h"
#include "screens/MenuHub.h"
#include "screens/PanelBackScript.h"

#include "battle/GameplayManager.h"
#include "data/Utility.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Singleton.h"
#include "platform/ui/BackKey.h"

#include <algorithm>

platform::Ref<BackManager> BackManager::instance;

void BackManager::awake() { platform::registerSceneInstance(this, instance); }

void BackManager::update() {
    // A copy that has been replaced as instance stays idle, so one press isn't handled twice.
    if (instance.get() == this && platform::BackKey::unclaimedPress()) onBackPressed();
}

// Duplicates aren't filtered: a panel pushed twice has two entries, and one pop removes both.
void BackManager::pushInBackStack(PanelBackScript& panel) { backStack_.emplace_back(&panel); }

void BackManager::popInBackStack(PanelBackScript& panel) {
    std::erase_if(backStack_, [&panel](const platform::Ref<PanelBackScript>& p) { return !p || p.get() == &panel; });
}

std::vector<PanelBackScript*> BackManager::backStack() const {
    std::vector<PanelBackScript*> out;
    for (const auto& p : backStack_)
        if (p) out.push_back(p.get());
    return out;
}

PanelBackScript* BackManager::top() {
    // Drops dead references first, so back() is a live panel or the stack is empty.
    std::erase_if(backStack_, [](const platform::Ref<PanelBackScript>& p) { return !p; });
    return backStack_.empty() ? nullptr : backStack_.back().get();
}

void BackManager::closePanelByBackStack() {
    PanelBackScript* panel = top();
    if (!panel || panel->dontDoAnythingOnbackPressed) return;
    panel->onCloseEvents.invoke();
    // Read the top again: the close events may have hidden their own panel, and then the one below
    // it goes too when it hides on the back key.
    if (PanelBackScript* now = top(); now && now->disableOnBackPressed) now->gameObject().setActive(false);
}

void BackManager::onBackPressed() {
    const std::string& scene = platform::SceneManager::activeSceneName();
    const bool inMenu = scene == Utility::menuSceneName;
    MenuHub* menu = inMenu ? MenuHub::current() : nullptr;
    if (menu && menu->isDropdownPanelDown()) {
        menu->pressOpenDropdownButton();
        return;
    }
    // Returns even when the top panel is locked, so a locked panel swallows the press instead of
    // letting the leave question open.
    if (top()) {
        closePanelByBackStack();
        return;
    }
    if (menu) {
        menu->showAreYouSureToExitPanel();
    } else if (scene == Utility::gameplaySceneName) {
        // Without a GameplayManager the battle counts as no tutorial, and the quit question can
        // appear.
        const bool tutorial = GameplayManager::instance && GameplayManager::instance->isTutorial;
        if (BattleHub* battle = BattleHub::current(); battle && !tutorial) battle->showAreYouSureToQuitGamePanel();
    }
}
