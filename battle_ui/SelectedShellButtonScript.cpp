/*
 * Keeps the selected-shell button in step with the chosen kind. The picker sets shell and calls
 * setButton, which waits a frame and then redraws the icon, the name and a copy of the pip box
 * from the matching picker button. That copy is replaced on each refresh, so it never has to be
 * updated pip by pip here.
 */
#include "battle_ui/SelectedShellButtonScript.h"

#include "battle/BattleDetails.h"
#include "battle_ui/ShellButtonScript.h"
#include "battle_ui/ShellsPanelScript.h"
#include "data/AbsShell.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

bool isTraining() {
    return BattleDetails::instance && BattleDetails::instance->gameMode == common::duneforge::GameMode::Training;
}

} // namespace

void SelectedShellButtonScript::setButton() { startRoutine(refreshIE()); }

platform::Routine SelectedShellButtonScript::refreshIE() {
    co_await platform::nextFrame();
    refresh();
}

void SelectedShellButtonScript::refresh() {
    const bool training = isTraining();
    if (platform::Transform* mark = transform().getChild(trainingMarkChild)) mark->gameObject().setActive(training);
    if (createdShellsBox) {
        platform::destroy(createdShellsBox.get());
        createdShellsBox = nullptr;
    } else if (platform::Transform* slot = transform().getChild(pipSlotChild)) {
        slot->gameObject().setActive(false);
        platform::destroy(&slot->gameObject());
    }
    if (!shell) return;
    if (platform::Transform* icon = transform().getChild(iconChild))
        if (auto* image = icon->gameObject().getComponent<platform::Image>()) image->setSprite(shell->spriteInMenu);
    if (platform::Transform* name = transform().getChild(nameChild))
        if (auto* text = name->gameObject().getComponent<platform::Text>()) text->setText(shell->shellName);
    // A kind with no picker button keeps its icon and name but shows no pips.
    ShellButtonScript* source = shellsPanel ? shellsPanel->buttonOf(shell->id) : nullptr;
    platform::GameObject* box = source ? source->pipBox() : nullptr;
    if (!box) return;
    createdShellsBox = platform::instantiate(*box, &transform());
    createdShellsBox->setActive(!training);
}
