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

// A lightning strike: the shell freezes where it first touched; a glow after 1 s, a bolt from above
// 1 s later, and 0.6 s after the bolt the camera shakes and the damage lands at the frozen point,
// direct hit and splash as usual but without a crater. The shell goes then, 2.6 s after the contact.
class Shell_Lightening : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_Lightening";
    static constexpr float glowDelay = 1.0f;
    static constexpr float glowLifetime = 6;
    static constexpr float boltDelay = 1.0f;
    static constexpr float boltHeight = 3.8f;
    static constexpr float boltLifetime = 3;
    static constexpr float shakeDelay = 0.6f;

    std::string explosionPrefab;
    std::string lighteningPrefab;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static constexpr auto jsonFields() {
        using S = Shell_Lightening;
        using JsonRecord::field;
        return std::tuple(field("explosionPrefab", &S::explosionPrefab), field("lighteningPrefab", &S::lighteningPrefab));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createLightening(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                              platform::Ref<platform::GameObject> collision,
                                              platform::Ref<platform::Collider2D> collider2D);
};
