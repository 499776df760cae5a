#pragma once

#include <functional>
#include <string_view>

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// The panels that ask before leaving (the menu's exit, the battle's quit): built hidden from their
// layout under `parent`, closed by their cancel button and by the back key; the confirm button runs
// `onConfirm`. Null when the layout is missing.
class AreYouSurePanel {
public:
    static constexpr const char* exitLayoutPath = "Screens/ExitPanel";
    static constexpr const char* quitLayoutPath = "Screens/QuitPanel";

    static platform::GameObject* build(std::string_view layoutPath, platform::Transform& parent,
                                       std::string_view confirmButton, std::function<void()> onConfirm);
};
