#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>
#include <tuple>

class ShellScript;
class ShellTank;

// A shell pulled back toward its shooter: 1.1 s after its start-up the offset to the shooting tank is
// taken once and 20 times it is added as a force every frame. Its off-screen margin is 2.
class Shell_Boomrang : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_Boomrang";
    static constexpr float offScreenMargin = 2;
    static constexpr float whirrDelay = 0.2f;
    static constexpr float pullDelay = 0.9f;
    static constexpr float pull = 20;

    std::string twistingClip;

    void onInstantiated(ShellScript& createdShell) override;

    static constexpr auto jsonFields() {
        using S = Shell_Boomrang;
        using JsonRecord::field;
        return std::tuple(field("twistingClip", &S::twistingClip));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine addForceToShellIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> shell,
                                               platform::Ref<ShellTank> tank);
};
