#pragma once

#include "shells/ShellKind.h"

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellScript;

// The diving aircraft of a fighter strike: it starts far outside the screen (its kind's off-screen
// margin becomes 50) and explodes at its first contact only.
class SubShell_Kamikaze : public ShellKind {
public:
    static constexpr const char* kindName = "SubShell_Kamikaze";
    static constexpr float offScreenMargin = 50;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;
};
