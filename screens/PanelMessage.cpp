/*
 * Activates a panel, then walks two first-child steps down to its Text. If a step or the Text is
 * missing, the panel still opens, with its label unchanged.
 */
#include "screens/PanelMessage.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void PanelMessage::show(platform::GameObject* panel, const std::string& message) {
    if (!panel) return;
    panel->setActive(true);
    platform::Transform* box = panel->transform().getChild(0);
    platform::Transform* labelNode = box ? box->getChild(0) : nullptr;
    if (auto* label = labelNode ? labelNode->gameObject().getComponent<platform::Text>() : nullptr) label->setText(message);
}
