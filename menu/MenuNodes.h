#pragma once

#include <initializer_list>
#include <string>

namespace platform {
class GameObject;
class Text;
} // namespace platform

// Reaches the parts of the menu's panels by child position (the order the layouts keep).
class MenuNodes {
public:
    // The node at the child indices below `root`, in turn; null when one is missing.
    static platform::GameObject* child(platform::GameObject* root, std::initializer_list<int> indices);
    static platform::Text* text(platform::GameObject* root, std::initializer_list<int> indices);
    // Writes the label at the indices, when there is one.
    static void setText(platform::GameObject* root, std::initializer_list<int> indices, const std::string& text);
    static void setActive(platform::GameObject* node, bool active);
};
