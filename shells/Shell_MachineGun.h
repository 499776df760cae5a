#pragma once

#include "shells/ShellKind.h"

#include <string>
#include <tuple>
#include <vector>

class ShellScript;

// A volley from the muzzle: the fired projectile is removed at its start-up and a row of bullets
// leaves the cannon 0.4 s apart, each with its own sound, shot animation and muzzle effect and a
// sideways extra push; the last bullet reports the end of the shot.
class Shell_MachineGun : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_MachineGun";
    static constexpr float spacing = 0.4f;

    std::string subShell;
    int producingShellsCount = 0;
    std::vector<int> subShellsForceValues;

    void onInstantiated(ShellScript& createdShell) override;

    static constexpr auto jsonFields() {
        using S = Shell_MachineGun;
        using JsonRecord::field;
        return std::tuple(field("subShell", &S::subShell), field("producingShellsCount", &S::producingShellsCount),
                          field("subShellsForceValues", &S::subShellsForceValues));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }
};
