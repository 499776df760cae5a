#pragma once

#include "data/JsonRecord.h"
#include "shells/ShellKind.h"

#include <string>
#include <tuple>
#include <vector>

// Throws its sub-shells at its first contact, at once, and explodes there.
class Shell_Breaker : public ShellKind {
public:
    int subShellCount = 0;
    std::string subShell;
    std::vector<float> xForces;
    std::vector<float> yForces;

    void onHitAnything(ShellScript& createdShell, platform::GameObject* collision,
                       platform::Collider2D* collider2D) override;

    // The kind's own fields in its asset.
    static constexpr auto jsonFields() {
        return std::tuple(JsonRecord::field("subShellCount", &Shell_Breaker::subShellCount),
            JsonRecord::field("subShell", &Shell_Breaker::subShell),
            JsonRecord::field("xForces", &Shell_Breaker::xForces),
            JsonRecord::field("yForces", &Shell_Breaker::yForces));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override;
};
