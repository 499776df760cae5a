/*
 * Walks a panel's transform tree by child index and reads or changes the node it lands on. A
 * missing node is tolerated throughout, so callers can chain these without null checks.
 */
#include "menu/MenuNodes.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

platform::GameObject* MenuNodes::child(platform::GameObject* root, std::initializer_list<int> indices) {
    platform::Transform* at = root ? &root->transform() : nullptr;
    for (int i : indices) {
        // Tested before each step: {1, 0} takes the second child, then its first, and a gap at
        // either ends the walk with null. An empty list gives the root itself.
        if (!at || i < 0 || i >= at->childCount()) return nullptr;
        at = at->getChild(i);
    }
    return at ? &at->gameObject() : nullptr;
}

platform::Text* MenuNodes::text(platform::GameObject* root, std::initializer_list<int> indices) {
    platform::GameObject* node = child(root, indices);
    return node ? node->getComponent<platform::Text>() : nullptr;
}

void MenuNodes::setText(platform::GameObject* root, std::initializer_list<int> indices, const std::string& value) {
    if (platform::Text* label = text(root, indices)) label->setText(value);
}

void MenuNodes::setActive(platform::GameObject* node, bool active) {
    if (node) node->setActive(active);
}
