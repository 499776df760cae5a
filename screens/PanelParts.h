#pragma once

#include <functional>
#include <string_view>

namespace platform {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace platform

// Finds the parts of a panel built from its layout by their paths below the panel's root.
class PanelParts {
public:
    // Null when the path or the widget is missing.
    static platform::GameObject* node(platform::GameObject& root, std::string_view path);
    static platform::Text* text(platform::GameObject& root, std::string_view path);
    static platform::Button* button(platform::GameObject& root, std::string_view path);
    static platform::InputField* input(platform::GameObject& root, std::string_view path);
    // Adds a click listener to the button at the path, when there is one.
    static void onClick(platform::GameObject& root, std::string_view path, std::function<void()> action);
};
