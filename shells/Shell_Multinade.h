#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

// A grenade that lies 2 s after its first contact, then throws its sub-shells and explodes. It
// reports the end of the shot until the split; then the last sub-shell does, or the kind itself when
// that one is already gone.
class Shell_Multinade : public ShellKind {
public:
    static constexpr float fuseTime = 2;

    int subShellCount = 0;
    std::string subShell;
    std::vector<float> xForces;
    std::vector<float> yForces;
    std::string hitTerrainSfx;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("subShellCount", &Shell_Multinade::subShellCount),
            JsonRecord::field("subShell", &Shell_Multinade::subShell),
            JsonRecord::field("xForces", &Shell_Multinade::xForces),
            JsonRecord::field("yForces", &Shell_Multinade::yForces),
            JsonRecord::field("hitTerrainSfx", &Shell_Multinade::hitTerrainSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine explodeGrenadeIE(platform::Ref<ShellScript> createdShell,
                                       platform::Ref<platform::GameObject> collision,
                                       platform::Ref<platform::Collider2D> collider2D,
                                       platform::Ref<ShellTank> tankWhichMadeShot, int turnThatShotHappened);
};
