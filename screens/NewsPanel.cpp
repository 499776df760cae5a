/*
 * Builds a news panel from its layout and fills in the message. The OK button and the back
 * script's close event share one handler, which destroys the panel's whole object.
 */
#include "screens/NewsPanel.h"

#include "screens/PanelBackScript.h"
#include "screens/PanelParts.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

void NewsPanel::okClicked() { platform::destroy(&gameObject()); }

NewsPanel* NewsPanel::create(platform::Transform& parent, const std::string& message) {
    platform::GameObject* root = platform::UiLayout::load(layoutPath, &parent);
    if (!root) return nullptr;
    auto* panel = root->addComponent<NewsPanel>();
    panel->messageText = PanelParts::text(*root, "Box/Message");
    if (panel->messageText) panel->messageText->setText(message);
    // The Ref check lets the second of two close events pass without effect.
    auto ok = [panel = platform::Ref<NewsPanel>(panel)] {
        if (panel) panel->okClicked();
    };
    PanelParts::onClick(*root, "Box/OkButton", ok);
    root->addComponent<PanelBackScript>()->onCloseEvents.addListener(ok);
    return panel;
}
