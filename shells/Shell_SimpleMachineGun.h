#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

class ShellScript;
class ShellTank;

// A driven burst: the fired projectile is removed at its start-up and bullets leave the muzzle one by
// one, each driven along its own line (speed 18 at once, then 30 every frame), with a longer pause
// after the middle bullet. The bullets report by their kind's flag; this kind never reports itself.
class Shell_SimpleMachineGun : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_SimpleMachineGun";
    static constexpr float firstSpeed = 18;
    static constexpr float drivenSpeed = 30;
    static constexpr float cartridgeLifetime = 5;
    static constexpr platform::Vector2 cartridgeOffset{-0.05f, 0.05f};

    std::string subShell;
    int producingShellsCount = 0;
    std::vector<int> subShellsForceValues;
    std::string bulletsPrefab;
    float waitTimeBetweenShots = 0;
    float waitTimeBetweenHalfOfShots = 0;
    std::vector<std::string> otherShotSfx;

    void onInstantiated(ShellScript& createdShell) override;
    // The pause after bullet i.
    float waitAfter(int i) const {
        return i == producingShellsCount / 2 ? waitTimeBetweenHalfOfShots : waitTimeBetweenShots;
    }

    static constexpr auto jsonFields() {
        using S = Shell_SimpleMachineGun;
        using JsonRecord::field;
        return std::tuple(field("subShell", &S::subShell), field("producingShellsCount", &S::producingShellsCount),
                          field("subShellsForceValues", &S::subShellsForceValues),
                          field("bulletsPrefab", &S::bulletsPrefab),
                          field("waitTimeBetweenShots", &S::waitTimeBetweenShots),
                          field("waitTimeBetweenHalfOfShots", &S::waitTimeBetweenHalfOfShots),
                          field("otherShotSfx", &S::otherShotSfx));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine createSubShellsIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellTank> tank,
                                               platform::Vector2 muzzle, float rotation, platform::Vector2 forceVector);
    static platform::Routine addForceIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellTank> tank,
                                        platform::Ref<ShellScript> bullet, platform::Vector2 direction);
};
