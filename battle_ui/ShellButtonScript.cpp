/*
 * Draws one picker button and its ammunition count as pips. setButton reads the count from the
 * player's in-battle list and builds the pips; removeOnePip then takes filled marks away one at a
 * time, and setSpent gives the button its used-up look. The pips themselves hold the displayed
 * count, as no number is stored here.
 */
#include "battle_ui/ShellButtonScript.h"

#include "data/AbsShell.h"
#include "data/Player.h"
#include "data/PlayerPropsManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace {

// A kind that is not in the list counts as 0, the same as one that is used up.
int inGameCount(const AbsShell& shell) {
    if (!PlayerPropsManager::instance) return 0;
    for (const ShellCount& c : PlayerPropsManager::instance->getPlayer().inGameShellCounts)
        if (c.shell && c.shell->id == shell.id) return c.count;
    return 0;
}

} // namespace

platform::GameObject* ShellButtonScript::pipBox() const {
    const auto& children = transform().children();
    // Found by position, so a child added after the box would be taken for it.
    return children.empty() ? nullptr : &children.back()->gameObject();
}

void ShellButtonScript::setButton() {
    if (!shell) return;
    if (platform::Transform* icon = transform().getChild(iconChild))
        if (auto* image = icon->gameObject().getComponent<platform::Image>()) image->setSprite(shell->spriteInMenu);
    if (platform::Transform* name = transform().getChild(nameChild))
        if (auto* text = name->gameObject().getComponent<platform::Text>()) text->setText(shell->shellName);
    const int count = inGameCount(*shell);
    if (auto* button = getComponent<platform::Button>()) button->setInteractable(count != 0);
    platform::GameObject* box = pipBox();
    if (!box) return;
    const int pips = shell->countInRound;
    // With countInRound 5 and a count of 3, five empty pips appear and the first three are filled;
    // a count above 5 still shows five. Pips are appended without clearing old ones, so this suits
    // a freshly loaded button.
    for (int i = 0; i < pips; ++i) {
        platform::GameObject* pip = platform::UiLayout::load(emptyBulletPrefab, &box->transform());
        if (pip && i < count) platform::UiLayout::load(fullBulletPrefab, &pip->transform());
    }
}

bool ShellButtonScript::removeOnePip() {
    platform::GameObject* box = pipBox();
    if (!box) return false;
    const auto& pips = box->transform().children();
    // Filled pips stand at the front, so searching from the back empties the last filled one:
    // three filled become two, with no gap.
    for (auto it = pips.rbegin(); it != pips.rend(); ++it) {
        const auto& marks = (*it)->children();
        // A mark taken this frame is hidden at once; its object goes at the end of the frame.
        if (marks.size() == 1 && marks.front()->gameObject().activeSelf()) {
            marks.front()->gameObject().setActive(false);
            platform::destroy(&marks.front()->gameObject());
            return true;
        }
    }
    return false;
}

void ShellButtonScript::setSpent() {
    if (auto* button = getComponent<platform::Button>()) button->setInteractable(false);
    // The loop bound must match the size of spentAlphas. The colour is replaced by white, so any
    // earlier tint is lost.
    for (int i = 0; i < 5; ++i)
        if (platform::Transform* c = transform().getChild(i))
            if (auto* g = c->gameObject().getComponent<platform::Graphic>())
                g->color = platform::Color{1, 1, 1, static_cast<float>(spentAlphas[i]) / 255.0f};
}
