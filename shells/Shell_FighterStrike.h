#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <tuple>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellScript;

// A called kamikaze: the first contact turns the projectile into a landing marker and at once places
// the kamikaze template there, whose aircraft dives onto the marker. The marker's effects stop 1.5 s
// after the contact and the marker goes 1 s later; the kamikaze's remains go 7.5 s after the contact.
class Shell_FighterStrike : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_FighterStrike";
    static constexpr float markerEffects = 1.5f;
    static constexpr float markerAfterEffects = 1.0f;
    static constexpr float kamikazeLifetime = 7.5f;

    std::string subShell;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static constexpr auto jsonFields() {
        using S = Shell_FighterStrike;
        using JsonRecord::field;
        return std::tuple(field("subShell", &S::subShell));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createPlane(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker);
};
