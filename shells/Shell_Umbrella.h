#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// At its first contact it hops 4 up in 1 s, then opens a ring of sub-shells (a = 180, 150, 120 ...
// degrees) and explodes.
class Shell_Umbrella : public ShellKind {
public:
    static constexpr float hopHeight = 4;
    static constexpr float hopTime = 1;
    static constexpr float firstExplosionLife = 6;
    static constexpr const char* subShellNamePrefix = "umbrella ";

    int subShells = 0;
    std::string subShell;
    std::string firstExplosion;
    std::string hitGroundSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("subShells", &Shell_Umbrella::subShells),
            JsonRecord::field("subShell", &Shell_Umbrella::subShell),
            JsonRecord::field("firstExplosion", &Shell_Umbrella::firstExplosion),
            JsonRecord::field("hitGroundSfx", &Shell_Umbrella::hitGroundSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    void openRing(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D);
};
