#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>

// Bursts in the air 0.5 s after its start-up into a fan of sub-shells (no damage at the burst); a
// contact before then explodes it by the plain rule. It reports the end of the shot until the burst,
// then its first sub-shell does if that one still exists a frame later.
class Shell_Cluster : public ShellKind {
public:
    static constexpr float burstDelay = 0.5f;

    std::string subShell;
    int producingShellsCount = 0;
    std::string inAirExplosionSfx;

    void onInstantiated(ShellScript& createdShell) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("subShell", &Shell_Cluster::subShell),
            JsonRecord::field("producingShellsCount", &Shell_Cluster::producingShellsCount),
            JsonRecord::field("inAirExplosionSfx", &Shell_Cluster::inAirExplosionSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;

private:
    platform::Routine createSubShellsIE(platform::Ref<ShellScript> createdShell);
};
