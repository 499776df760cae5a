#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Bursts in the air 0.8 s after its start-up into two rollers pushed toward the other team's half
// (no damage at the burst). When the shell is gone before then, the kind ends the shot itself.
class Shell_RollerCluster : public ShellKind {
public:
    static constexpr float burstDelay = 0.8f;

    std::string rollerShell;
    std::string revRollerShell;

    void onInstantiated(ShellScript& createdShell) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("rollerShell", &Shell_RollerCluster::rollerShell),
            JsonRecord::field("revRollerShell", &Shell_RollerCluster::revRollerShell));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine makeSubShellsIE(platform::Ref<ShellScript> createdShell);
};
