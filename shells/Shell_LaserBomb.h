#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <tuple>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellScript;

// An explosion followed by laser impacts: 2.2 s after the first contact every active tank closer than
// 2.8 to the explosion gets an impact effect, its own impact sound and a camera shake; no more damage.
class Shell_LaserBomb : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_LaserBomb";
    static constexpr float impactDelay = 2.2f;
    static constexpr float reach = 2.8f;
    static constexpr float impactLifetime = 4;
    static constexpr float shakeTime = 3;

    std::string impact;
    std::string impactSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static bool inReach(platform::Vector2 tank, platform::Vector2 explosion) {
        return platform::Vector2::distance(tank, explosion) < reach;
    }

    static constexpr auto jsonFields() {
        using S = Shell_LaserBomb;
        using JsonRecord::field;
        return std::tuple(field("impact", &S::impact), field("impactSfx", &S::impactSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createLasersIE(std::shared_ptr<ShellKind> self, platform::Vector2 p);
};
