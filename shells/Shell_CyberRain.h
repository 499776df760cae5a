#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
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
class ShellTank;

// An explosion that calls a rain: at the first contact the shell explodes; 2.7 s later a rain shows at
// the top of the screen, and from 3.2 s six drops fall from the top from rest, 0.12 s apart and 0.51
// apart in x, starting 1 unit left of the explosion.
class Shell_CyberRain : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_CyberRain";
    static constexpr float rainDelay = 2.7f;
    static constexpr float shakeDelay = 2.5f;
    static constexpr float effectsAfterShake = 6;
    static constexpr float dropsDelay = 3.2f;
    static constexpr int drops = 6;
    static constexpr float dropSpacing = 0.12f;
    static constexpr float dropStep = 0.51f;
    static constexpr float firstDropOffset = -1;

    std::string fakeSubShell;
    std::string caller;
    std::string rain;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    static constexpr auto jsonFields() {
        using S = Shell_CyberRain;
        using JsonRecord::field;
        return std::tuple(field("fakeSubShell", &S::fakeSubShell), field("caller", &S::caller), field("rain", &S::rain));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine rainIE(std::shared_ptr<ShellKind> self, platform::Vector2 p);
    static platform::Routine createFakeSubShellsIE(std::shared_ptr<ShellKind> self, platform::Vector2 q, float factor,
                                                   platform::Ref<ShellTank> tank);
};
