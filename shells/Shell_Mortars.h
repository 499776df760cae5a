#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

class ShellScript;

// A mortar that bursts in the air: 1 s into its flight the shell stops dead with a burst, then sinks
// at a tenth of normal gravity with only its glow showing, and a salvo falls from just above the top of
// the screen at the given offsets from the burst, 0.5 s apart. A shell that hits something within the
// first second explodes as a plain shell and calls no salvo.
class Shell_Mortars : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_Mortars";
    static constexpr float burstDelay = 1.0f;
    static constexpr float burstLifetime = 4;
    static constexpr float driftDelay = 0.05f;
    static constexpr float driftGravity = 0.1f;
    static constexpr float salvoDelay = 1.0f;
    static constexpr float salvoSpacing = 0.5f;

    std::string midAirExplosion;
    std::string subShell;
    int shellsCount = 0;
    std::vector<float> xPositionsOffet;

    void onInstantiated(ShellScript& createdShell) override;
    // Sub-shells of the salvo: `shellsCount`, but no more than there are offsets.
    int salvoSize() const;

    static constexpr auto jsonFields() {
        using S = Shell_Mortars;
        using JsonRecord::field;
        return std::tuple(field("midAirExplosion", &S::midAirExplosion), field("subShell", &S::subShell),
                          field("shellsCount", &S::shellsCount), field("xPositionsOffet", &S::xPositionsOffet));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine slowerMortarsIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell);
};
