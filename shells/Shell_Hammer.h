#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>
#include <vector>

// Slams at each contact: every slam is a full hit with its own bullet id and crater, after which the
// hammer hops 1.5 up in 1 s and comes down at speed 8. After `bounces` slams the next contact is the
// plain explosion, even during a hop. `intHelper1` counts the slams; `hitSomething` marks a hop.
class Shell_Hammer : public ShellKind {
public:
    static constexpr float hopHeight = 1.5f;
    static constexpr float hopTime = 1;
    static constexpr float slamSpeed = 8;
    static constexpr float slamHitVfxTime = 4;
    static constexpr int maxSlamRandom = 99'999'999;

    int bounces = 0;
    std::vector<std::string> otherExplosionSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("bounces", &Shell_Hammer::bounces),
            JsonRecord::field("otherExplosionSfx", &Shell_Hammer::otherExplosionSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    void slam(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D);
    const std::string& slamSound() const;
    platform::Routine setVelocityIE(platform::Ref<ShellScript> createdShell);
};
