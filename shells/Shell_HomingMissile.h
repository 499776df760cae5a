#pragma once

#include "shells/ShellKind.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector2.h"

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class ShellScript;
class ShellTank;

// A missile that flies ballistically for a while, turns toward a target point fixed at its start-up
// and then flies at it at a steady speed of 10. It explodes at its first contact, or in the air when
// its flight time runs out, so a missile that circles its target still ends the shot.
class Shell_HomingMissile : public ShellKind {
public:
    static constexpr const char* kindName = "Shell_HomingMissile";
    static constexpr float turnTime = 0.5f;
    static constexpr float thrust = 5000;
    static constexpr float speed = 10;

    float waitTimeBeforeFollowingEnemy = 0;
    // Seconds from the start-up after which the missile bursts where it is.
    float maxFlightTime = 10;

    void onInstantiated(ShellScript& createdShell) override;

    // The target among the tanks of the side opposite the shooter, in the order player, enemies,
    // teammates: the living one with the smallest player id, else the first listed; none without tanks.
    static ShellTank* chooseTarget(const std::vector<ShellTank*>& listed, const ShellTank& shooter);

    static constexpr auto jsonFields() {
        using S = Shell_HomingMissile;
        using JsonRecord::field;
        return std::tuple(field("waitTimeBeforeFollowingEnemy", &S::waitTimeBeforeFollowingEnemy),
                          field("maxFlightTime", &S::maxFlightTime));
    }

protected:
    void readKindFields(const nlohmann::json& asset) override { JsonRecord::read(asset, *this); }

private:
    static platform::Routine moveToEnemy(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> missile,
                                         std::optional<platform::Vector2> target);
    static platform::Routine flightCapIE(std::shared_ptr<ShellKind> self, platform::Ref<ShellScript> missile);
};
