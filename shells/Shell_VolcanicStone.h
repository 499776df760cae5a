#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>
#include <vector>

// A stone that bounces on: at every contact it throws its sub-shells, damages every tank in reach with
// a new bullet id and cuts a crater; the `bounces`-th contact ends it. A contact reported with exactly
// the velocity of the last one counts once. `intHelper1` counts the bounces, `vector2Helper1` keeps
// the last velocity.
class Shell_VolcanicStone : public ShellKind {
public:
    static constexpr float bounceForceFactor = 150;
    static constexpr platform::Vector2 noVelocity{1000, 1000};
    static constexpr int spreadXMin = -200, spreadXMax = 199;
    static constexpr int spreadYMin = -60, spreadYMax = 59;
    static constexpr int maxContactRandom = 99'999'999;

    int bounces = 0;
    int subShellCount = 0;
    std::string subShell;
    std::vector<float> xForces;
    std::vector<float> yForces;
    std::string hitTerrainSfx;

    void onInstantiated(ShellScript& createdShell) override;
    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("bounces", &Shell_VolcanicStone::bounces),
            JsonRecord::field("subShellCount", &Shell_VolcanicStone::subShellCount),
            JsonRecord::field("subShell", &Shell_VolcanicStone::subShell),
            JsonRecord::field("xForces", &Shell_VolcanicStone::xForces),
            JsonRecord::field("yForces", &Shell_VolcanicStone::yForces),
            JsonRecord::field("hitTerrainSfx", &Shell_VolcanicStone::hitTerrainSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    void throwSubShells(ShellScript& createdShell);
    void damageHere(ShellScript& createdShell, platform::GameObject* collision, platform::Collider2D* collider2D);
};
