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

// A called air strike: the first contact turns the projectile into a landing marker; a radio call,
// an aircraft passing 1 s later, and 1.7 s after that a row of bombs falling from just above the
// screen, centred on the marker in 1-unit steps. The marker goes 4 s after the bombs.
class Shell_AirStrike : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_AirStrike";
    static constexpr float planeDelay = 1.0f;
    static constexpr float planeLifetime = 6.0f;
    static constexpr float bombDelay = 1.7f;
    static constexpr float markerAfterBombs = 4.0f;

    int shellsCount = 0;
    std::string subShell;
    std::string planePrefab;
    std::string walkieTalkieSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The x of bomb i of a row of `count` around `x`.
    static float bombX(float x, int count, int i) { return x - static_cast<float>(count / 2) + static_cast<float>(i); }

    static constexpr auto jsonFields() {
        using S = Shell_AirStrike;
        using JsonRecord::field;
        return std::tuple(field("shellsCount", &S::shellsCount), field("subShell", &S::subShell),
                          field("planePrefab", &S::planePrefab), field("walkieTalkieSfx", &S::walkieTalkieSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createPlane(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker);
};
