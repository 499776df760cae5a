#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// A 2-second fuse lit at the first contact; then the plain explosion where the grenade lies, against
// the battle ground. Every contact plays the contact sound unless the shot channel already plays.
class Shell_Grenade : public ShellKind {
public:
    static constexpr float fuseTime = 2;
    // The name of the battle ground's root object.
    static constexpr const char* groundObjectName = "Ground";

    std::string hitTerrainSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The battle ground's first child (its surface), the contact the fuse's explosion is made with.
    static platform::GameObject* battleGround();

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("hitTerrainSfx", &Shell_Grenade::hitTerrainSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine explodeIE(platform::Ref<ShellScript> createdShell, platform::Ref<platform::Collider2D> collider2D);
};
