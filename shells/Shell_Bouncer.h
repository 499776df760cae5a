#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Bounces off the terrain (`bounces` - 2 times) and ends in the immediate blast at the next terrain
// contact or at once on a tank; with `grow` it grows at each bounce and its kind factor is the
// bounce count. Every contact counts, except one reported with exactly the last velocity seen.
class Shell_Bouncer : public ShellKind {
public:
    static constexpr float bounceForceFactor = 150;
    static constexpr float growStep = 0.6f;
    static constexpr float growTime = 0.3f;
    static constexpr float craterGrowth = 0.7f;
    // The "last velocity" before any contact.
    static constexpr platform::Vector2 noVelocity{1000, 1000};

    int bounces = 0;
    bool grow = false;
    std::string hitTerrainSfx;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's shake and hit effect at the projectile.
    void createAndDestroyHitVfx(ShellScript& createdShell);

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("bounces", &Shell_Bouncer::bounces),
            JsonRecord::field("grow", &Shell_Bouncer::grow),
            JsonRecord::field("hitTerrainSfx", &Shell_Bouncer::hitTerrainSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    void blast(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D);
};
