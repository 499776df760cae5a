#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Splits at its start-up into pellets spread about the shot's muzzle force, and is removed a frame
// later without explosion. The first pellet ends the shot if it still exists then, else the shell.
class Shell_Shotgun : public ShellKind {
public:
    static constexpr const char* pelletNamePrefix = "shotgun ";

    int subShellsC = 0;
    std::string subShell;

    void onInstantiated(ShellScript& createdShell) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("subShellsC", &Shell_Shotgun::subShellsC),
            JsonRecord::field("subShell", &Shell_Shotgun::subShell));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine createSubShellsIE(platform::Ref<ShellScript> createdShell, platform::Vector2 force);
};
