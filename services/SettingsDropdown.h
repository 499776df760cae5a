#pragma once

namespace platform {
class GameObject;
class Transform;
} // namespace platform

// The menu's settings drop-down: its button, the panel of switches with its open and close
// animation, and the touch area behind it, built from its layout and wired together.
class SettingsDropdown {
public:
    static constexpr const char* layoutPath = "Screens/SettingsDropdown";
    static constexpr const char* animatorPath = "Animations/SettingsDropdown";
    static constexpr const char* clickSoundPath = "Sounds/click";

    // The drop-down's root (under `parent` when given), or null when its layout is missing.
    static platform::GameObject* build(platform::Transform* parent = nullptr);
};
