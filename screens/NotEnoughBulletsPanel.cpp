/*
 * Builds the panel hidden and fills in its text on each enable, so a changed configuration shows
 * the next time it opens. Both buttons only hide the root, which leaves the panel ready to be
 * shown again.
 */
#include "screens/NotEnoughBulletsPanel.h"

#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"

#include "data/GameResourcesHolder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

void NotEnoughBulletsPanel::onEnable() {
    if (!mainText) return;
    mainText->setText(GameResourcesHolder::instance ? GameResourcesHolder::instance->gameDetails.notEnoughBulletsText
                                                    : GameDetails{}.notEnoughBulletsText);
}

NotEnoughBulletsPanel* NotEnoughBulletsPanel::build(platform::Transform& parent) {
    platform::GameObject* root = platform::UiLayout::load(layoutPath, &parent);
    if (!root) return nullptr;
    // Hidden before the components are added: mainText is set only after addComponent, and
    // onEnable skips the text while it is null.
    root->setActive(false);
    root->addComponent<PanelBackScript>();
    auto* panel = root->addComponent<NotEnoughBulletsPanel>();
    panel->mainText = PanelParts::text(*root, "Box/MainText");
    auto hide = [root = platform::Ref<platform::GameObject>(root)] {
        if (root) root->setActive(false);
    };
    PanelParts::onClick(*root, "Box/OkButton", hide);
    PanelParts::onClick(*root, "Box/CloseButton", hide);
    return panel;
}
