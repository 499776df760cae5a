#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <tuple>

class ShellScript;
class ShellTank;

// The fired projectile flies on as an ordinary shell; 2 s after its start-up a row of lasers leaves
// the muzzle 0.6 s apart, moved by the laser kind itself.
class Shell_LaserMachinegun : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_LaserMachinegun";
    static constexpr float firstDelay = 2.0f;
    static constexpr float spacing = 0.6f;

    std::string subShell;
    int producingShellsCount = 0;

    void onInstantiated(ShellScript& createdShell) override;

    static constexpr auto jsonFields() {
        using S = Shell_LaserMachinegun;
        using JsonRecord::field;
        return std::tuple(field("subShell", &S::subShell), field("producingShellsCount", &S::producingShellsCount));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createSubShellsIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellTank> tank,
                                               platform::Vector2 muzzle, float rotation);
};
