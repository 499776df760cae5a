#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Explodes where it lands on the terrain and raises a wall there 0.3 s later (the wall stays); on a
// tank it only shows its no-impact effect and is removed: no damage, crater or explosion.
class Shell_Wall : public ShellKind {
public:
    static constexpr float wallDelay = 0.3f;
    // Life of the no-impact effect.
    static constexpr float noImpactVfxTime = 2;

    std::string wall;
    std::string noImpactVfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("wall", &Shell_Wall::wall),
            JsonRecord::field("noImpactVfx", &Shell_Wall::noImpactVfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine createWallIE(platform::Ref<ShellScript> createdShell, platform::Ref<platform::GameObject> collision,
                                   platform::Ref<platform::Collider2D> collider2D);
};
