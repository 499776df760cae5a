#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <tuple>

namespace platform {
class Collider2D;
class GameObject;
} // namespace platform
class ShellScript;
class ShellTank;

// A beam: hidden and held for 2 s at the muzzle, then it flies straight at speed 25 along the shot's
// direction. Terrain mirrors it `bounces` times (its sideways motion turns back) and ends it at the
// next contact; a tank ends it at once.
class Shell_SimpleLaser : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_SimpleLaser";
    static constexpr float holdTime = 2.0f;
    static constexpr float speed = 25;

    int bounces = 0;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static constexpr auto jsonFields() {
        using S = Shell_SimpleLaser;
        using JsonRecord::field;
        return std::tuple(field("bounces", &S::bounces));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    void explodeOnce(ShellScript& beam, platform::GameObject* collision, platform::Collider2D* collider2D);
    static platform::Routine addForceIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> beam,
                                        platform::Vector2 force);
};
