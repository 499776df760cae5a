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
class ShellTank;

// A called UFO: the first contact turns the projectile into a landing marker; the UFO appears far to
// the left 3 units above it, waits 1.5 s, glides over the marker in 1.5 s, fires a fan of straight
// beams 0.3 s apart (110°, 105°, ... each flying the opposite way at 15 units a second) and leaves to
// the right. The marker goes 1.5 s after the UFO arrives.
class Shell_UfoStrike : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_UfoStrike";
    static constexpr float startX = -20;
    static constexpr float exitX = 20;
    static constexpr float height = 3;
    static constexpr float waitBeforeMove = 1.5f;
    static constexpr float moveTime = 1.5f;
    static constexpr float markerAfterArrival = 1.5f;
    static constexpr float firstAngle = 110;
    static constexpr float angleStep = 5;
    static constexpr float spacing = 0.3f;
    static constexpr float beamSpeed = 15;

    int shellsCount = 0;
    std::string subShell;
    std::string ufoPrefab;
    std::string walkieTalkieSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static float beamAngle(int i) { return firstAngle - angleStep * static_cast<float>(i); }

    static constexpr auto jsonFields() {
        using S = Shell_UfoStrike;
        using JsonRecord::field;
        return std::tuple(field("shellsCount", &S::shellsCount), field("subShell", &S::subShell),
                          field("ufoPrefab", &S::ufoPrefab), field("walkieTalkieSfx", &S::walkieTalkieSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    void createUfo(ShellScript& marker);
    static platform::Routine createUfoIE(std::shared_ptr<ShellKind> self, platform::Ref<platform::GameObject> ufo,
                                         platform::Ref<ShellTank> tank, float factor);
    static platform::Routine createUfoShellIE(platform::Ref<ShellScript> beam, float angle);
};
