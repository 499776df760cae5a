#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellScript;
class ShellTank;

// A called helicopter: the first contact turns the projectile into a landing marker; 1 s after a
// radio call the helicopter flies in from the screen edge away from the marker's half at 8 units a
// second, stops 5 units short of it, fires its shots 0.8 s apart at points beside the marker and
// flies out again. The marker goes 0.8 s after the first shot.
class Shell_Helicopter : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_Helicopter";
    static constexpr float callDelay = 1.0f;
    static constexpr float flightSpeed = 8;
    static constexpr float stopOffset = 5;
    static constexpr float spacing = 0.8f;
    static constexpr float pull = 50;

    int shellsCount = 0;
    std::vector<float> subShellsForceValues;
    std::string subShell;
    std::string planePrefab;
    std::string walkieTalkieSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // Where the helicopter comes from and goes for a marker at x = `target`.
    struct Flight {
        platform::Vector2 start;
        float stopX = 0;
        float exitX = 0;
        float direction = -1;
        float yaw = 180;
    };
    static Flight flightFor(float target, platform::Vector2 halfOfScreenSize);
    // Aim point of shot i.
    platform::Vector2 aimPoint(platform::Vector2 marker, float direction, int i) const;

    static constexpr auto jsonFields() {
        using S = Shell_Helicopter;
        using JsonRecord::field;
        return std::tuple(field("shellsCount", &S::shellsCount), field("subShellsForceValues", &S::subShellsForceValues),
                          field("subShell", &S::subShell), field("planePrefab", &S::planePrefab),
                          field("walkieTalkieSfx", &S::walkieTalkieSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createHelicopterIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> marker);
    static platform::Routine createSubShells(std::shared_ptr<ShellKind> self, platform::Ref<platform::GameObject> helicopter,
                                             platform::Ref<ShellScript> marker, Flight flight,
                                             platform::Ref<ShellTank> tank, platform::Vector2 markerAtCall,
                                             float factorAtCall);
    static platform::Routine moveSubShellToFlareIE(platform::Ref<ShellScript> subShell, platform::Vector2 v);
};
