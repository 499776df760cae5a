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

// A fire column called onto the landing point: the shell stops where it first touched, the column's
// head appears at the top of the screen after 1 s, falls 0.4 s later in 0.1 s, and 0.5 s after that
// the shell explodes there, with the first contact's transform and collider (1.9 s after the contact).
class Shell_FireFall : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_FireFall";
    static constexpr float callTime = 1.0f;
    static constexpr float topTime = 0.4f;
    static constexpr float trailHeight = 3;
    static constexpr float fallTime = 0.1f;
    static constexpr float burnTime = 0.5f;
    static constexpr float effectsAfterExplosion = 6;

    std::string fireFallCaller;
    std::string fireFallTop;
    std::string fireFallTrail;
    std::string fireFallBottom;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static constexpr auto jsonFields() {
        using S = Shell_FireFall;
        using JsonRecord::field;
        return std::tuple(field("fireFallCaller", &S::fireFallCaller), field("fireFallTop", &S::fireFallTop),
                          field("fireFallTrail", &S::fireFallTrail), field("fireFallBottom", &S::fireFallBottom));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createFireFall(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                            platform::Ref<platform::GameObject> collision,
                                            platform::Ref<platform::Collider2D> collider2D);
};
