/*
 * Loads a confirmation panel from its layout, hides it and wires its buttons.
 */
#include "screens/AreYouSurePanel.h"

#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiLayout.h"

#include <string>

platform::GameObject* AreYouSurePanel::build(std::string_view layoutPath, platform::Transform& parent,
                                             std::string_view confirmButton, std::function<void()> onConfirm) {
    platform::GameObject* root = platform::UiLayout::load(layoutPath, &parent);
    if (!root) return nullptr;
    root->setActive(false);
    root->addComponent<PanelBackScript>();
    // The Ref tests false once the panel is gone, so a late click does nothing.
    PanelParts::onClick(*root, "Box/CancelButton", [panel = platform::Ref<platform::GameObject>(root)] {
        if (panel) panel->setActive(false);
    });
    // Confirming doesn't hide the panel here; onConfirm has to do that if needed.
    PanelParts::onClick(*root, "Box/" + std::string(confirmButton), std::move(onConfirm));
    return root;
}
