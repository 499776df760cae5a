#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>
#include <vector>

// Explodes at its first contact and erupts there 1.5 s later, throwing its sub-shells; a smoke
// effect stays at the crater until every sub-shell of the eruption is gone. A volcano whose
// sub-shell is a volcano (`isSubshell` set on that one) erupts again where each lands, its own
// sub-shells taking the grandparent kind's grand-child damage.
class Shell_Volcano : public ShellKind {
public:
    static constexpr float eruptionDelay = 1.5f;
    static constexpr float smokeLife = 5;

    std::string grandParentShell;
    bool isSubshell = false;
    std::string afterExplosionVfx;
    int subShellCount = 0;
    std::string subShell;
    bool showAllHitVfxS = true;
    std::string outBurst;
    std::vector<float> xForces;
    std::vector<float> yForces;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The damage the sub-shells of this volcano carry.
    float subShellDamage() const;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("grandParentShell", &Shell_Volcano::grandParentShell),
            JsonRecord::field("isSubshell", &Shell_Volcano::isSubshell),
            JsonRecord::field("afterExplosionVfx", &Shell_Volcano::afterExplosionVfx),
            JsonRecord::field("subShellCount", &Shell_Volcano::subShellCount),
            JsonRecord::field("subShell", &Shell_Volcano::subShell),
            JsonRecord::field("showAllHitVfxS", &Shell_Volcano::showAllHitVfxS),
            JsonRecord::field("outBurst", &Shell_Volcano::outBurst),
            JsonRecord::field("xForces", &Shell_Volcano::xForces),
            JsonRecord::field("yForces", &Shell_Volcano::yForces));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine createSubShells(platform::Ref<ShellScript> createdShell,
                                      platform::Ref<platform::GameObject> collision,
                                      platform::Ref<platform::Collider2D> collider2D);
};
