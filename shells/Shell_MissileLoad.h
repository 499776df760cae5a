#pragma once

#include "shells/ShellKind.h"

#include <string>
#include <tuple>

class ShellScript;

// A volley of missiles: the fired projectile is removed at its start-up; one frame later the first
// missile leaves with the shot's own push, the next ones 1.5 s apart; the last one reports.
class Shell_MissileLoad : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_MissileLoad";
    static constexpr float spacing = 1.5f;

    int subShellCount = 0;
    std::string subShell;

    void onInstantiated(ShellScript& createdShell) override;

    static constexpr auto jsonFields() {
        using S = Shell_MissileLoad;
        using JsonRecord::field;
        return std::tuple(field("subShellCount", &S::subShellCount), field("subShell", &S::subShell));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }
};
