/*
 * Builds the picker from the player's in-battle shells and carries a choice through to the tank.
 * setShellsButtons makes a button for each listed shell and refreshes the selected-shell button; a
 * press goes to shellClicked, which updates the tank, then the selected-shell button, then the
 * panel's visibility. buttons_ lets other code find a kind's button by id.
 */
#include "battle_ui/ShellsPanelScript.h"

#include "battle_ui/tutorial/TutorialManager.h"

#include "battle/GameplayManager.h"
#include "battle/PlayerController.h"
#include "battle/TankController.h"
#include "battle_ui/SelectedShellButtonScript.h"
#include "battle_ui/ShellButtonScript.h"
#include "data/AbsShell.h"
#include "data/GameAnalyticsScript.h"
#include "data/GameResourcesHolder.h"
#include "data/Player.h"
#include "data/PlayerPropsManager.h"
#include "data/Utility.h"
#include "services/SfxHolder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiLayout.h"

void ShellsPanelScript::setShellsButtons(bool setSelectedShell) {
    PlayerPropsManager* props = PlayerPropsManager::instance.get();
    if (!props) return;
    Player& player = props->getPlayer();
    // The tutorial replaces the player's actual in-battle list, not a copy, with one of each
    // configured shell. Ids missing from the catalogue are reported and left out.
    if (GameplayManager::instance && GameplayManager::instance->isTutorial && GameResourcesHolder::instance) {
        std::vector<ShellCount> tutorial;
        for (int id : GameResourcesHolder::instance->gameDetails.tutorialShells) {
            if (auto shell = GameResourcesHolder::instance->getShellById(id))
                tutorial.emplace_back(shell, 1);
            else
                GameAnalyticsScript::reportCritical("ShellsPanelScript: tutorial shell " + std::to_string(id) +
                                                    " is not in the catalogue");
        }
        player.inGameShellCounts = std::move(tutorial);
    }
    // This drops only the references. Buttons already on screen stay until removeShellsInPanel
    // destroys them, so call that before building again.
    buttons_.clear();
    for (const ShellCount& item : player.inGameShellCounts) {
        if (!item.shell) continue;
        platform::GameObject* o = platform::UiLayout::load(selectShellButtonPrefab, &transform());
        if (!o) return;
        o->name = item.shell->shellName + " Button";
        auto* script = o->addComponent<ShellButtonScript>();
        script->shell = item.shell;
        script->setButton();
        buttons_.emplace_back(script);
        if (auto* button = o->getComponent<platform::Button>()) {
            button->onClick.removeAllListeners();
            // The shell is captured by value because the list entry it came from may be replaced
            // while the button lives.
            button->onClick.addListener([this, shell = item.shell] { shellClicked(shell); });
        }
    }
    if (!selectedShellButton) return;
    // With false, the current selection is kept and only redrawn.
    if (setSelectedShell) selectedShellButton->shell = props->getFirstHavingInGameShell();
    selectedShellButton->setButton();
}

void ShellsPanelScript::removeShellsInPanel() {
    buttons_.clear();
    Utility::destroyChildren(transform());
}

void ShellsPanelScript::showOrHideShellsPanel() {
    if (shellsPanel) shellsPanel->setActive(!shellsPanel->activeSelf());
}

ShellButtonScript* ShellsPanelScript::buttonOf(int shellId) const {
    // References to destroyed buttons test as null and are skipped.
    for (const auto& b : buttons_)
        if (b && b->shell && b->shell->id == shellId) return b.get();
    return nullptr;
}

void ShellsPanelScript::shellClicked(const std::shared_ptr<AbsShell>& shell) {
    if (TutorialManager::instance) TutorialManager::instance->shellSelected();
    if (selectedShellButton && selectedShellButton->clickSound && SfxHolder::instance)
        SfxHolder::instance->playSound(selectedShellButton->clickSound.get(), 0);
    if (GameplayManager::instance && GameplayManager::instance->player)
        if (auto* tank = GameplayManager::instance->player->getComponent<TankController>()) tank->setSelectedShell(shell);
    // The shell is set before setButton, since the redraw a frame later reads it from there.
    if (selectedShellButton) {
        selectedShellButton->shell = shell;
        selectedShellButton->setButton();
    }
    // This toggles, so it closes the picker because a press can only come while it is open.
    showOrHideShellsPanel();
}
